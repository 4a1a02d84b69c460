#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace hog {

class Scene;

// A scene, prefab or asset file that cannot be used. The message names the file, the
// JSON path and the reason: "scene scenes/Level2.json: objects[3].components[1].fields.id: no asset
// \"kinds/lamp.json\"".
struct SceneFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A scene file read and parsed (on any thread); Error is set instead when that failed.
struct ParsedSceneFile {
    std::string ContentPath;
    nlohmann::ordered_json Document;
    std::string Error;
};

ParsedSceneFile ReadSceneFile(const std::filesystem::path& contentDirectory, const std::string& contentPath);

// Builds the file's objects into the scene, which must be empty and not yet activated.
// On error the scene is left empty and SceneFormatError is thrown.
void LoadSceneFile(Scene& scene, const ParsedSceneFile& file);

// The scene in canonical form: two-space indentation, fields in registry order, fields
// at their default value left out. A canonical file loads and saves back byte for byte.
std::string SaveSceneFile(const Scene& scene);

} // namespace hog
