/*
 * Turns the visibility measures of single objects into a list of problem lines, taking the build's
 * scenes one at a time. A scene is first read without being set up, to see whether it holds hidden
 * objects at all, and is then loaded properly and measured. An exception from one scene becomes a
 * line of the result, so the scenes after it are still checked.
 */
#include "tools/design/VisibilityCheck.h"

#include "game/search/HiddenObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"

#include <fmt/format.h>

namespace hog {
namespace {

// Read without being set up, so that a scene of managers never starts to measure nothing.
bool HidesObjects(Engine& engine, const std::string& file) {
    ParsedSceneFile parsed = ReadSceneFile(engine.ContentDirectory(), file);
    if (!parsed.Error.empty()) throw SceneFormatError(parsed.Error);
    Scene& scene = engine.NewScene(file);
    LoadSceneFile(scene, parsed);
    return !scene.FindComponents<HiddenObject>(IncludeInactive::Yes).empty();
}

} // namespace

std::vector<VisibilityMeter::Measure> VisibilityCheck::MeasureLevel(Engine& engine, const std::string& file) {
    Scene& scene = SceneLoader::Current().LoadSceneNow(file);
    return VisibilityMeter::Run(engine, scene);
}

std::vector<std::string> VisibilityCheck::Run(Engine& engine) {
    std::vector<std::string> problems;
    for (int index = 0; index < SceneLoader::Current().SceneCountInBuild(); ++index)
        for (std::string& problem : RunLevel(engine, SceneLoader::Current().ScenePathOfBuildIndex(index)))
            problems.push_back(std::move(problem));
    return problems;
}

std::vector<std::string> VisibilityCheck::RunLevel(Engine& engine, const std::string& file) {
    std::vector<std::string> problems;
    try {
        // A file that cannot be read throws inside this test, so it is reported by the catch below
        // and not taken for a scene without hidden objects.
        if (!HidesObjects(engine, file)) return problems;
        // The floor itself passes: a share of 0.40 gives no line, 0.39 gives one.
        for (const auto& measure : MeasureLevel(engine, file))
            if (measure.Visible < Floor)
                problems.push_back(fmt::format("{}: {}: only {:.2f} of it is visible, at least {:.2f} must be", file,
                                               measure.Where(), measure.Visible, Floor));
    } catch (const std::exception& e) {
        problems.push_back(fmt::format("{}: {}", file, e.what()));
    }
    return problems;
}

} // namespace hog
