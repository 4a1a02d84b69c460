/*
 * Estimates by sampling how much of each hidden object's collider the UI covers in the level's
 * first view. The starting zoom gives the pieces and views once for the whole scene; then each
 * object with a collider is walked through its spots, and for each view the camera is placed and
 * the collider sampled. A share over the limit becomes a line naming the piece that covers most.
 */
#include "tools/design/StartingViewCheck.h"

#include "game/search/CameraService.h"
#include "game/search/HiddenObject.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "tools/design/SpotWalk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace hog {
namespace {

// Samples a side across the collider's box; fine enough that a share is right to a percent.
constexpr int Samples = 48;

struct Cover {
    float Share = 0;
    std::string By;
};

// The share of the collider's inside that lies under any piece, and the piece that covers most.
Cover Covered(const Collider2D& collider, const ReachabilityCheck::View& view, Vector2 camera) {
    Bounds box = collider.Bounds();
    Vector3 lo = box.Min(), size = box.size;
    int inside = 0, under = 0;
    std::map<const ReachabilityCheck::Piece*, int> byPiece;
    for (int i = 0; i < Samples; ++i)
        for (int j = 0; j < Samples; ++j) {
            // Points sit at the middle of the grid's cells, so none lies on the box's edge: a box
            // 4.8 wide has steps of 0.1 and its first point at 0.05.
            Vector2 point{lo.x + (i + 0.5f) * size.x / Samples, lo.y + (j + 0.5f) * size.y / Samples};
            if (!collider.OverlapPoint(point)) continue;
            ++inside;
            bool hidden = false;
            // No early exit: overlapping pieces each count the point for themselves, while `under`
            // counts it once, so the share cannot pass 1.
            for (auto& [piece, r] : view.Placed) {
                Vector2 at = point - camera;
                if (at.x > r.x && at.x < r.xMax() && at.y > r.y && at.y < r.yMax()) {
                    ++byPiece[piece];
                    hidden = true;
                }
            }
            under += hidden;
        }
    Cover cover;
    // A collider that no sampled point falls into counts as uncovered, which also avoids dividing
    // by zero.
    if (inside == 0) return cover;
    cover.Share = static_cast<float>(under) / static_cast<float>(inside);
    auto most = std::max_element(byPiece.begin(), byPiece.end(), [](auto& a, auto& b) { return a.second < b.second; });
    if (most != byPiece.end()) cover.By = most->first->Name;
    return cover;
}

} // namespace

std::vector<std::string> StartingViewCheck::Run(Scene& scene, const Bounds& area,
                                                const std::vector<ReachabilityCheck::Piece>& shared) {
    std::vector<std::string> problems;
    auto cameras = scene.FindComponents<CameraService>(IncludeInactive::Yes);
    auto lenses = scene.FindComponents<VirtualCamera>(IncludeInactive::Yes);
    // Without a camera service or a virtual camera there is no starting view to judge, so no
    // problems are returned.
    if (cameras.empty() || lenses.empty()) return problems;
    const VirtualCamera& lens = *lenses.front();
    float size = std::clamp(lens.OrthographicSize(), cameras.front()->ZoomClamp.x, cameras.front()->ZoomClamp.y);
    // Must outlive `views`, whose placed pieces point to `Piece` objects.
    std::vector<ReachabilityCheck::Piece> pieces = ReachabilityCheck::AllPieces(scene, shared);
    std::vector<ReachabilityCheck::View> views = ReachabilityCheck::Views(pieces, size);
    Vector3 c = area.center, h = area.Extents(), start = lens.GetTransform().Position();

    for (HiddenObject* object : scene.FindComponents<HiddenObject>(IncludeInactive::Yes)) {
        auto* collider = object->GetGameObject().GetComponent<Collider2D>();
        if (!collider) continue;
        const std::string path = scene.PathOf(object->GetGameObject());
        // A place that comes round again opens with its objects in other spots.
        ForEachSpot(*object, [&](size_t spot) {
            for (const ReachabilityCheck::View& view : views) {
                // Where the camera service's confinement puts the camera on the first frame.
                auto x = ReachabilityCheck::Confined(c.x, h.x, view.HalfWidth);
                // An orthographic size is half the view's height, so it serves as the half view
                // here.
                auto y = ReachabilityCheck::Confined(c.y, h.y, size);
                Vector2 camera{std::clamp(start.x, x.Lo, x.Hi), std::clamp(start.y, y.Lo, y.Hi)};
                Cover cover = Covered(*collider, view, camera);
                // A share of exactly the limit passes: with all 2304 points inside, 576 covered
                // are accepted and 577 reported.
                if (cover.Share > MostCovered)
                    problems.push_back(fmt::format("{}: starts {:.0f}% covered by {} at the starting view{}",
                                                   SpotName(path, spot), std::round(cover.Share * 100), cover.By,
                                                   view.On()));
            }
        });
    }
    return problems;
}

} // namespace hog
