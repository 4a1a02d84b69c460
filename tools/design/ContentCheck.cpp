/*
 * Runs the content checks scene by scene and gathers their findings as lines in one vector, so
 * that one broken scene does not hide the problems of the next. The scene at build index 0 must
 * come first: the UI it lays over the levels is measured once for each hand and handed to the
 * later checks. A level goes through identity and collider tests, then, if it has a playing-area
 * outline, through the camera, reachability and starting-view tests. Changing hands alters the
 * loaded scene in place, so each left-handed pass is followed by a return to the right-handed
 * layout.
 */
#include "tools/design/ContentCheck.h"

#include "game/comfort/HandedLayout.h"
#include "game/level/GameLevel.h"
#include "game/minigames/BalloonGameService.h"
#include "game/search/CameraService.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectId.h"
#include "game/shell/LevelTimeCounter.h"
#include "platform/backend/render/TextRaster.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"
#include "tools/design/ReachabilityCheck.h"
#include "tools/design/SpotWalk.h"
#include "tools/design/StartingViewCheck.h"
#include "tools/design/TextFitsCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace hog {
namespace {

// Room for rounding where a collider follows its picture's edge exactly.
constexpr float Tolerance = 0.02f;

// Compares x and y alone, so depth plays no part. With an outer edge at 1.00, an inner edge at
// 1.015 still passes and one at 1.03 fails.
bool Inside(const Bounds& inner, const Bounds& outer) {
    Vector3 a = inner.Min(), b = inner.Max(), lo = outer.Min(), hi = outer.Max();
    return a.x >= lo.x - Tolerance && a.y >= lo.y - Tolerance && b.x <= hi.x + Tolerance && b.y <= hi.y + Tolerance;
}

// The pieces the bootstrap lays over every level, for each hand the interface is laid out for.
struct SharedPieces {
    // Both lists come from the same bootstrap scene, read one after the other with a change of
    // layout in between.
    std::vector<ReachabilityCheck::Piece> RightHanded, LeftHanded;
};

// Moves the real elements of the scene, inactive ones included. A caller that passes true has to
// call again with false before anything else measures the scene.
void LayOutFor(Scene& scene, bool leftHanded) {
    for (HandedLayout* layout : scene.FindComponents<HandedLayout>(IncludeInactive::Yes)) layout->LayOutFor(leftHanded);
}

// The first list is read from the scene as it was loaded, which is taken to be the right-handed
// layout. The bootstrap is right-handed again on return.
SharedPieces SharedPiecesOf(Scene& bootstrap) {
    SharedPieces pieces{ReachabilityCheck::SharedPieces(bootstrap), {}};
    LayOutFor(bootstrap, true);
    pieces.LeftHanded = ReachabilityCheck::SharedPieces(bootstrap);
    LayOutFor(bootstrap, false);
    return pieces;
}

// Expects the scene in its right-handed layout and leaves it so. An object covered in both layouts
// gives two lines, told apart by the ending of the second.
void CheckStartingView(Scene& scene, const std::string& file, const Bounds& area, const SharedPieces& shared,
                       std::vector<std::string>& problems) {
    for (const std::string& line : StartingViewCheck::Run(scene, area, shared.RightHanded))
        problems.push_back(file + ": " + line);
    LayOutFor(scene, true);
    for (const std::string& line : StartingViewCheck::Run(scene, area, shared.LeftHanded))
        problems.push_back(file + ": " + line + " in the left-handed layout");
    LayOutFor(scene, false);
}

// Adds a line for each fault and goes on where it can, so that one run shows a designer as much as
// possible. The tests that need no outline come first, because a level without one leaves the
// method halfway.
void CheckLevel(Scene& scene, const std::string& file, const SharedPieces& shared, std::vector<std::string>& problems) {
    auto problem = [&](const std::string& where, const std::string& what) {
        problems.push_back(fmt::format("{}: {}: {}", file, where, what));
    };
    // Maps each GUID to the path of the first component that claimed it. Counters and hidden
    // objects share the map, so a counter and an object with the same GUID clash as well.
    std::map<std::string, std::string> guids;
    // An empty GUID is reported but not stored, otherwise the second empty one would also be
    // called a duplicate. As emplace keeps the first owner, a third user of a GUID is told the
    // path of the first, not of the second.
    auto claim = [&](const std::string& guid, const std::string& where) {
        if (guid.empty()) {
            problem(where, "no guid (run tools/scenetool fill)");
            return;
        }
        auto [it, fresh] = guids.emplace(guid, where);
        if (!fresh) problem(where, "guid " + guid + " is also used by " + it->second);
    };
    for (LevelTimeCounter* counter : scene.FindComponents<LevelTimeCounter>(IncludeInactive::Yes))
        claim(counter->Guid(), scene.PathOf(counter->GetGameObject()));

    auto roots = scene.FindComponents<GameLevel>(IncludeInactive::Yes);
    // Several roots are reported, yet the checks go on with the outline of the first. With no root
    // there is no outline and therefore no area.
    if (roots.size() != 1) problem("(scene)", fmt::format("{} level roots, one expected", roots.size()));
    PolygonCollider2D* confiner = roots.empty() ? nullptr : roots.front()->ConfinerCollider();
    if (!roots.empty() && !confiner) problem(scene.PathOf(roots.front()->GetGameObject()), "no playing-area outline");
    // Stays empty without an outline. The tests below must look at it before they use it.
    std::optional<Bounds> area;
    if (confiner) area = confiner->Bounds();

    for (HiddenObject* object : scene.FindComponents<HiddenObject>(IncludeInactive::Yes)) {
        std::string where = scene.PathOf(object->GetGameObject());
        claim(object->Guid(), where);
        if (!object->Id())
            problem(where, "no kind");
        else if (!object->Id()->ObjectSprite)
            problem(where, "kind " + object->Id()->ContentPath() + " has no picture");
        auto* renderer = object->GetGameObject().GetComponent<SpriteRenderer>();
        auto* collider = object->GetGameObject().GetComponent<Collider2D>();
        if (!renderer || !renderer->GetSprite()) problem(where, "no sprite");
        if (!collider) problem(where, "no collider");
        // These gaps have been reported just above; the geometry below needs all three parts.
        if (!renderer || !renderer->GetSprite() || !collider) continue;
        // A spot's outline replaces a polygon's paths; no other collider could follow it.
        if (object->SpotCount() > 1 && !dynamic_cast<PolygonCollider2D*>(collider)) {
            problem(where, "has hiding spots but no polygon collider to take their outlines");
            continue;
        }
        // The bounds are read anew inside the callback because the collider's outline can differ
        // from spot to spot. A value taken before the walk would describe one spot only.
        ForEachSpot(*object, [&](size_t spot) {
            const std::string named = SpotName(where, spot);
            Bounds hit = collider->Bounds();
            if (!Inside(hit, renderer->WorldBounds())) problem(named, "collider reaches outside its picture");
            if (area && !Inside(hit, *area)) problem(named, "collider lies outside the playing area");
            if (spot == 0) return;
            // Spots() leaves out the authored place, which is spot 0, so spot 1 is element 0. The
            // return above keeps spot 0 from indexing before the start of the list.
            const HidingSpot& placed = object->Spots()[spot - 1];
            // Fewer than three points enclose no area. One path with three or more is enough, even
            // if others in the spot are shorter.
            if (std::none_of(placed.paths.begin(), placed.paths.end(),
                             [](const auto& path) { return path.size() >= 3; }))
                problem(named, "no outline to tap in that spot");
            // A spot may do without a cover; only a cover that is set needs a sprite.
            if (placed.cover && !placed.cover->sprite) problem(named, "its cover has no sprite");
        });
    }

    // Stands before the return for a missing outline, so a balloon level without one is still told
    // about its sources.
    for (BalloonGameService* game : scene.FindComponents<BalloonGameService>(IncludeInactive::Yes))
        if (game->CountBalloonSources() == 0)
            problem(scene.PathOf(game->GetGameObject()),
                    "no character on an animated pivot inside the playing area releases balloons");

    // What follows measures against the playing area and has nothing to compare with when there is
    // none.
    if (!area) return;
    for (CameraService* camera : scene.FindComponents<CameraService>(IncludeInactive::Yes)) {
        // The upper zoom limit is half the height of the widest view, in world units.
        float size = camera->ZoomClamp.y;
        for (const auto& screen : ReachabilityCheck::Screens)
            for (bool banner : {false, true}) {
                // The banner takes its height from the view, which keeps its width.
                float aspect =
                    static_cast<float>(screen.Width) /
                    (static_cast<float>(screen.Height) - (banner ? ReachabilityCheck::BannerPixels(screen) : 0));
                // Half sizes are compared with half sizes. On a 1920 by 1080 screen a size of 5
                // needs a half width of 8.89; a banner of 90 pixels leaves 1920 by 990 and raises
                // that to 9.70. An area can thus fit without the banner and fail with it.
                Vector3 half = area->Extents();
                if (size > half.y + Tolerance || size * aspect > half.x + Tolerance)
                    problem(
                        scene.PathOf(camera->GetGameObject()),
                        fmt::format("the widest view ({} units high) does not fit the playing area on a {} screen{}",
                                    2 * size, screen.Name, banner ? " with the banner" : ""));
            }
    }
    for (const std::string& line : ReachabilityCheck::Run(scene, *area, shared.RightHanded))
        problems.push_back(file + ": " + line);
    // The level's own elements and the shared pieces have to be for the same hand, so the scene is
    // changed before the left-handed list is used.
    LayOutFor(scene, true);
    for (const std::string& line : ReachabilityCheck::Run(scene, *area, shared.LeftHanded))
        problems.push_back(file + ": " + line + " in the left-handed layout");
    // CheckStartingView begins with the right-handed pieces and relies on this.
    LayOutFor(scene, false);
    CheckStartingView(scene, file, *area, shared, problems);
}

// The scene of the file, loaded but not started; null when it cannot be (told in problems).
Scene* LoadForChecks(Engine& engine, const std::string& file, std::vector<std::string>& problems) {
    // Reading reports its failure in a field and loading by an exception; both become a problem
    // line here, so callers need only test for null.
    Scene& scene = engine.NewScene(file);
    ParsedSceneFile parsed = ReadSceneFile(engine.ContentDirectory(), file);
    if (!parsed.Error.empty()) {
        problems.push_back(parsed.Error);
        return nullptr;
    }
    try {
        LoadSceneFile(scene, parsed);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return nullptr;
    }
    return &scene;
}

// The prefabs that every level shows texts from: the shell's cards and the curtain.
constexpr const char* SharedPrefabs[] = {"prefabs/ProjectContext.json", "prefabs/Curtain.json"};

} // namespace

// A scene that fails to load adds its problem and the loop moves on. An empty build list is
// reported too, and the shared prefabs are still checked.
std::vector<std::string> ContentCheck::Run(Engine& engine) {
    std::vector<std::string> problems;
    if (SceneLoader::Current().SceneCountInBuild() == 0) problems.push_back("build.json: no scenes listed");
    TextRaster raster;
    // What the bootstrap scene lays over every level; it is the first scene of the build.
    SharedPieces shared;
    for (int index = 0; index < SceneLoader::Current().SceneCountInBuild(); ++index) {
        std::string file = SceneLoader::Current().ScenePathOfBuildIndex(index);
        Scene* loaded = LoadForChecks(engine, file, problems);
        if (!loaded) continue;
        Scene& scene = *loaded;
        for (std::string& line : TextFitsCheck::Run(scene, file, raster)) problems.push_back(std::move(line));
        // Has to happen before any CheckLevel call, as every level is measured with these pieces.
        if (index == 0) shared = SharedPiecesOf(scene);
        // Hidden objects alone are enough to send a scene to CheckLevel, which then reports the
        // missing level root. Scenes with neither, such as plain menus, get the text check only.
        if (!scene.FindComponents<GameLevel>(IncludeInactive::Yes).empty() ||
            !scene.FindComponents<HiddenObject>(IncludeInactive::Yes).empty())
            CheckLevel(scene, file, shared, problems);
    }
    // A shared prefab that does not exist is passed over without a line, while one that exists but
    // cannot be loaded is a problem.
    for (const char* file : SharedPrefabs)
        if (std::filesystem::exists(engine.ContentDirectory() / file))
            if (Scene* prefab = LoadForChecks(engine, file, problems))
                for (std::string& line : TextFitsCheck::Run(*prefab, file, raster)) problems.push_back(std::move(line));
    return problems;
}

// Loads the scenes in the same order as Run, since the shared pieces again come from index 0. Load
// failures are still reported; a scene without a playing-area outline is skipped silently, because
// the starting view cannot be confined without it.
std::vector<std::string> ContentCheck::StartingView(Engine& engine) {
    std::vector<std::string> problems;
    SharedPieces shared;
    for (int index = 0; index < SceneLoader::Current().SceneCountInBuild(); ++index) {
        std::string file = SceneLoader::Current().ScenePathOfBuildIndex(index);
        Scene* scene = LoadForChecks(engine, file, problems);
        if (!scene) continue;
        if (index == 0) shared = SharedPiecesOf(*scene);
        auto roots = scene->FindComponents<GameLevel>(IncludeInactive::Yes);
        PolygonCollider2D* confiner = roots.empty() ? nullptr : roots.front()->ConfinerCollider();
        if (confiner) CheckStartingView(*scene, file, confiner->Bounds(), shared, problems);
    }
    return problems;
}

} // namespace hog
