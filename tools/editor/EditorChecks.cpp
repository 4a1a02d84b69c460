#include "tools/editor/EditorChecks.h"

#include "game/level/GameLevel.h"
#include "game/search/HiddenObject.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/SceneFile.h"
#include "tools/design/SpotWalk.h"
#include "tools/editor/LevelEditor.h"

#include <fmt/format.h>

namespace hog {

EditorChecks::EditorChecks(Engine& engine_) : engine(engine_), drawing(std::make_unique<OffscreenRenderer>(engine_)) {
    std::string bootstrap = engine.ScenePathOfBuildIndex(0);
    if (bootstrap.empty()) return;
    // Read without being set up: the next level load replaces it.
    ParsedSceneFile parsed = ReadSceneFile(engine.ContentDirectory(), bootstrap);
    if (!parsed.Error.empty()) {
        Log::Warning(fmt::format("editor: reach is checked without the shared UI: {}", parsed.Error));
        return;
    }
    Scene& scene = engine.NewScene(bootstrap);
    LoadSceneFile(scene, parsed);
    shared = ReachabilityCheck::SharedPieces(scene);
    for (auto& root : scene.Roots()) root->SetActive(false);
}

EditorChecks::~EditorChecks() = default;

std::optional<EditorChecks::Selection> EditorChecks::MeasureSelection(LevelEditor& editor) {
    GameObject* object = editor.Selected();
    if (!object || editor.Playing()) return std::nullopt;
    Scene& scene = editor.EditedScene();
    Selection selection{editor.SelectedPath(), VisibilityMeter::RunOne(*drawing, scene, *object),
                        object->GetComponent<HiddenObject>() != nullptr, {}};
    auto levels = scene.FindComponents<GameLevel>(IncludeInactive::Yes);
    PolygonCollider2D* area = levels.empty() ? nullptr : levels.front()->ConfinerCollider();
    if (selection.Hidden && area)
        selection.Unreachable = ReachabilityCheck::RunOne(scene, area->Bounds(), shared, *object, Screens);
    return selection;
}

float EditorChecks::LevelFigure(LevelEditor& editor) {
    if (editor.Playing()) return 0;
    Scene& scene = editor.EditedScene();
    std::vector<VisibilityMeter::Measure> measures;
    for (HiddenObject* hidden : scene.FindComponents<HiddenObject>(IncludeInactive::No)) {
        ForEachSpot(*hidden, [&](size_t) {
            if (auto measure = VisibilityMeter::RunOne(*drawing, scene, hidden->GetGameObject())) measures.push_back(*measure);
        });
    }
    // An object shown in its spots keeps the place it had when first shown in one and goes
    // back there after, whatever moved it since: the scene is built again from what the
    // editor holds, so the next walk starts from the objects' places now.
    editor.Reload();
    return VisibilityMeter::Median(std::move(measures));
}

} // namespace hog
