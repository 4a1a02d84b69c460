/*
 * Loads a shared curve by reading its JSON file and parsing the result, and turns both a read
 * problem and a parse failure into AssetError, so that code loading assets has one type to catch.
 */
#include "platform/scene/CurveAsset.h"

#include "platform/scene/AssetDatabase.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

namespace hog {

CurveAsset::CurveAsset(AnimationCurve value) : curve(std::move(value)) {}

std::shared_ptr<CurveAsset> CurveAsset::LoadAsset(AssetDatabase& database, const std::string& contentPath) {
    JsonFile file = JsonFile::Read(database.FullPath(contentPath));
    if (!file.Problem.empty()) throw AssetError(fmt::format("asset {}: {}", contentPath, file.Problem));
    try {
        // The curve parser takes plain nlohmann::json, hence the conversion; contentPath is the
        // name it uses in its messages.
        return std::make_shared<CurveAsset>(AnimationCurve::FromJson(nlohmann::json(file.Document), contentPath));
    } catch (const std::runtime_error& e) {
        // The curve's own message already names the file and the key.
        throw AssetError(e.what());
    }
}

} // namespace hog
