/*
 * Answers the editor's questions about the open level: the figures of the selected object, the
 * picture under a point, and the difficulty of the whole level. One off-screen renderer, created
 * with the object, serves all three. The constructor opens the build's first scene just to collect
 * the shared pieces that the reach check is given later. The level's measures are kept by object
 * path between calls, so that a small change does not force measuring everything again. While the
 * editor is playing, none of the three measures or draws.
 */
#include "tools/editor/EditorChecks.h"

#include "game/level/GameLevel.h"
#include "game/search/HiddenObject.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"
#include "tools/design/SpotWalk.h"
#include "tools/editor/LevelEditor.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace hog {

EditorChecks::EditorChecks(Engine& engine_) : engine(engine_), drawing(std::make_unique<OffscreenRenderer>(engine_)) {
    std::string bootstrap = SceneLoader::Current().ScenePathOfBuildIndex(0);
    // With no scene in the build, the list of shared pieces stays empty and reach is checked
    // without them.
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
    // Switched off only after the shared pieces have been read from it.
    for (auto& root : scene.Roots()) root->SetActive(false);
}

EditorChecks::~EditorChecks() = default;

std::optional<EditorChecks::Selection> EditorChecks::MeasureSelection(LevelEditor& editor) {
    GameObject* object = editor.Selected();
    if (!object || editor.Playing()) return std::nullopt;
    Scene& scene = editor.EditedScene();
    Selection selection{editor.SelectedPath(),
                        VisibilityMeter::RunOne(*drawing, scene, *object),
                        object->GetComponent<HiddenObject>() != nullptr,
                        {}};
    // Reach is judged against the confiner of the first level component, inactive ones included.
    // Without such an area, or for an object that is not hidden, the reach check is not run and
    // the list stays empty.
    auto levels = scene.FindComponents<GameLevel>(IncludeInactive::Yes);
    PolygonCollider2D* area = levels.empty() ? nullptr : levels.front()->ConfinerCollider();
    if (selection.Hidden && area)
        selection.Unreachable = ReachabilityCheck::RunOne(scene, area->Bounds(), shared, *object, Screens);
    return selection;
}

// Puts the camera over the point on a tiny screen, draws once, then switches off one candidate at
// a time and draws again until the centre pixel differs. A picture that is transparent at that
// pixel, or covered there, changes nothing and is passed over.
GameObject* EditorChecks::DrawnAt(LevelEditor& editor, Vector2 world) {
    Scene& scene = editor.EditedScene();
    Camera* camera = nullptr;
    for (Camera* candidate : scene.FindComponents<Camera>(IncludeInactive::No))
        if (candidate->IsMain()) camera = candidate;
    if (!camera || editor.Playing()) return nullptr;
    std::vector<SpriteRenderer*> under;
    for (SpriteRenderer* renderer : scene.FindComponents<SpriteRenderer>(IncludeInactive::No)) {
        // The box test is cheap and keeps down the number of candidates, each of which may cost a
        // drawing.
        Bounds box = renderer->WorldBounds();
        if (world.x >= box.Min().x && world.x <= box.Max().x && world.y >= box.Min().y && world.y <= box.Max().y)
            under.push_back(renderer);
    }
    // Of equal orders the later one is drawn over the earlier.
    std::reverse(under.begin(), under.end());
    // The stable sort keeps the reversed order among equals. Renderers found with orders 1, 3, 3,
    // 2 are tried as the second 3, the first 3, the 2 and then the 1.
    std::stable_sort(under.begin(), under.end(),
                     [](auto* a, auto* b) { return a->SortingOrder() > b->SortingOrder(); });
    // A few pixels around the point at a picture's own resolution.
    constexpr int Side = 9;
    // Screen and camera are changed by hand here, so each value saved now has to be put back at
    // the end.
    const int width = Screen::Width(), height = Screen::Height();
    const float dpi = Screen::Dpi();
    Transform& lens = camera->GetGameObject().GetTransform();
    const Vector3 position = lens.Position();
    const float size = camera->OrthographicSize();
    Screen::Set(Side, Side, dpi);
    lens.SetPosition({world.x, world.y, position.z});
    // Half of 9 pixels at 100 pixels per unit is 0.045, so one pixel covers 0.01 units.
    camera->SetOrthographicSize(Side / 2.0f / 100);
    auto centre = [&] {
        drawing->Draw();
        return drawing->PixelAt(Side / 2, Side / 2);
    };
    GameObject* found = nullptr;
    const OffscreenRenderer::Pixel with = centre();
    for (SpriteRenderer* renderer : under) {
        GameObject& object = renderer->GetGameObject();
        object.SetActive(false);
        bool changed = centre() != with;
        object.SetActive(true);
        // Leaves the loop but not the method, because the camera and the screen are restored after
        // it.
        if (changed) {
            found = &object;
            break;
        }
    }
    camera->SetOrthographicSize(size);
    lens.SetPosition(position);
    Screen::Set(width, height, dpi);
    return found;
}

namespace {

// Boxes that merely touch count as overlapping. Depth is ignored.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.Min().x <= b.Max().x && b.Min().x <= a.Max().x && a.Min().y <= b.Max().y && b.Min().y <= a.Max().y;
}

} // namespace

// Gives the median over all spots of the active hidden objects. While playing it returns 0 and
// leaves the kept measures alone.
float EditorChecks::LevelFigure(LevelEditor& editor, std::optional<Bounds> changed) {
    if (editor.Playing()) return 0;
    Scene& scene = editor.EditedScene();
    // The old measures are moved aside and the map is filled again from the objects found now, so
    // entries of objects that are gone or have another path drop out.
    std::map<std::string, Measured> was = std::move(figure);
    figure.clear();
    std::vector<VisibilityMeter::Measure> all;
    for (HiddenObject* hidden : scene.FindComponents<HiddenObject>(IncludeInactive::No)) {
        GameObject& object = hidden->GetGameObject();
        std::string path = scene.PathOf(object);
        auto kept = was.find(path);
        // A move changes the pixels only where the picture was and where it is now.
        bool still = changed && kept != was.end() && path != editor.SelectedPath() &&
                     std::none_of(kept->second.Outlines.begin(), kept->second.Outlines.end(),
                                  [&](const Bounds& outline) { return Overlap(outline, *changed); });
        Measured& entry = figure[path];
        // Old measures are reused only if a region was given, the object was measured last time,
        // it is not the selected one, and none of its outlines meets the region. An object with
        // two spots is measured again in both when just one of them meets it.
        if (still) {
            entry = std::move(kept->second);
        } else {
            ForEachSpot(*hidden, [&](size_t) {
                // An object without a collider gives no measure, so its entry stays empty and adds
                // nothing to the median.
                auto measure = VisibilityMeter::RunOne(*drawing, scene, object);
                if (!measure) return;
                entry.Measures.push_back(*measure);
                entry.Outlines.push_back(object.GetComponent<Collider2D>()->Bounds());
            });
        }
        all.insert(all.end(), entry.Measures.begin(), entry.Measures.end());
    }
    return VisibilityMeter::Median(std::move(all));
}

} // namespace hog
