/*
 * Builds data assets from JSON documents that name their own type. LoadDataAsset reads the file,
 * Read looks the type up in the registry, creates an empty asset and lets its VisitFields fill it.
 * Types must therefore be registered before the first load that names them.
 */
#include "platform/scene/DataAsset.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/JsonShape.h"

#include <fmt/format.h>

#include <map>

namespace hog {
namespace {

using nlohmann::ordered_json;

// Built on first use, so it exists however early Add is called. The transparent comparison lets
// Find search by string_view without making a string.
std::map<std::string, DataAssetTypeInfo, std::less<>>& DataAssetTypes() {
    static std::map<std::string, DataAssetTypeInfo, std::less<>> types;
    return types;
}

ResolvedReference NoSceneObjects(const ordered_json&) {
    return ResolvedReference{nullptr, "an asset cannot refer to objects of a scene"};
}

std::shared_ptr<DataAsset> Read(const ordered_json& document, std::string_view expectedType,
                                bool (*isExpected)(const DataAsset&)) {
    JsonShape::RequireObject(document, "(root)");
    JsonShape::AllowMembers(document, "", {"type", "fields"});
    std::string type = JsonShape::RequiredString(document, "", "type");
    const DataAssetTypeInfo* info = DataAssetRegistry::Find(type);
    if (!info) JsonShape::Fail("type", fmt::format("unknown data asset type \"{}\"", type));
    std::shared_ptr<DataAsset> asset = info->Create();
    // Checked before the fields are read, so a wrong type is reported as such and not as a field
    // mismatch.
    if (!isExpected(*asset)) JsonShape::Fail("type", fmt::format("{} is not a {}", type, expectedType));
    if (const ordered_json* fields = JsonShape::Optional(document, "fields")) {
        // Both passes go over the same fields: plain values first, then references, where anything
        // pointing at a scene object is answered with an error by NoSceneObjects.
        auto visit = [&asset](FieldVisitor& visitor) { asset->VisitFields(visitor); };
        FieldReader(*fields, "fields", ReadPass::Values).Read(visit);
        FieldReader(*fields, "fields", ReadPass::References, NoSceneObjects).Read(visit);
    }
    return asset;
}

} // namespace

void DataAssetRegistry::Add(DataAssetTypeInfo info) {
    // The key is copied because info, with its own Name, is moved into the map. Registering a name
    // again replaces the earlier entry.
    std::string name = info.Name;
    DataAssetTypes().insert_or_assign(std::move(name), std::move(info));
}

const DataAssetTypeInfo* DataAssetRegistry::Find(std::string_view name) {
    auto found = DataAssetTypes().find(name);
    return found == DataAssetTypes().end() ? nullptr : &found->second;
}

std::shared_ptr<DataAsset> LoadDataAsset(AssetDatabase& database, const std::string& contentPath,
                                         std::string_view expectedType, bool (*isExpected)(const DataAsset&)) {
    JsonFile file = JsonFile::Read(database.FullPath(contentPath));
    if (!file.Problem.empty()) throw AssetError(fmt::format("asset {}: {}", contentPath, file.Problem));
    try {
        return Read(file.Document, expectedType, isExpected);
    } catch (const FieldError& e) {
        // Read is not told which file it works on, so the content path is added here.
        throw AssetError(fmt::format("asset {}: {}", contentPath, e.what()));
    }
}

} // namespace hog
