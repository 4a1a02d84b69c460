/*
 * Reads, loads and saves scene files. ReadSceneFile parses a file and checks only its outline, and
 * reports failure in the Error text without touching a scene. LoadSceneFile then builds that
 * result into an empty scene, and SaveSceneFile writes a scene's roots back in order under
 * "objects". Object references travel as paths, resolved on loading and encoded on saving against
 * the scene itself.
 */
#include "platform/scene/SceneFile.h"

#include "platform/core/Scene.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/ObjectWriter.h"
#include "platform/scene/PathReference.h"
#include "platform/scene/SceneBuilder.h"

#include <fmt/format.h>

#include <cassert>

namespace hog {

ParsedSceneFile ReadSceneFile(const std::filesystem::path& contentDirectory, const std::string& contentPath) {
    ParsedSceneFile parsed;
    parsed.ContentPath = contentPath;
    JsonFile file = JsonFile::Read(contentDirectory / contentPath);
    if (!file.Problem.empty()) {
        parsed.Error = fmt::format("scene {}: {}", contentPath, file.Problem);
        return parsed;
    }
    try {
        // Mistakes deeper inside the objects pass this check and come to light in LoadSceneFile.
        SceneBuilder::CheckOutline(file.Document);
    } catch (const FieldError& e) {
        parsed.Error = fmt::format("scene {}: {}", contentPath, e.what());
        return parsed;
    }
    parsed.Document = std::move(file.Document);
    return parsed;
}

void LoadSceneFile(Scene& scene, const ParsedSceneFile& file) {
    assert(file.Error.empty() && "a file that failed to parse is not loaded");
    assert(scene.Roots().empty() && "scene files load into an empty scene, whose roots their paths start from");
    try {
        SceneBuilder builder(scene);
        builder.Build(file.Document);
        // Paths are looked up in the built scene, so this has to follow Build.
        builder.ResolveReferences(PathReference::Resolver(scene));
    } catch (const FieldError& e) {
        // A failure may come halfway through, so the roots built so far are removed before the
        // error goes on with the file's name added.
        scene.ClearRoots();
        throw SceneFormatError(fmt::format("scene {}: {}", file.ContentPath, e.what()));
    } catch (...) {
        scene.ClearRoots();
        throw;
    }
}

std::string SaveSceneFile(const Scene& scene) {
    ObjectWriter writer(DefaultFields::Omit, PathReference::Encoder(scene));
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (auto& root : scene.Roots()) objects.push_back(writer.Write(*root));
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["objects"] = std::move(objects);
    // Text that is not valid UTF-8 gets replacement characters instead of making dump throw, and
    // other non-ASCII characters are written unescaped.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace hog
