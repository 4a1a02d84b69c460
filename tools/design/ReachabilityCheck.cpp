#include "tools/design/ReachabilityCheck.h"

#include "game/hints/HintButton.h"
#include "game/search/CameraService.h"
#include "game/search/HiddenObject.h"
#include "game/search/SearchTargetUiElement.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace hog {
namespace {

// Room for rounding where an object may just touch the list's edge.
constexpr float Slack = 0.5f;

struct Interval {
    float Lo, Hi;
};

// The element's rectangle in screen pixels, its canvas root stretched over the screen;
// canvas UI is neither scaled nor rotated.
Rect ScreenRect(const RectTransform& element, Vector2 screen) {
    auto uiOf = [](GameObject* object) { return object ? dynamic_cast<RectTransform*>(&object->GetTransform()) : nullptr; };
    GameObject* up = element.GetGameObject().Parent();
    // The canvas root (whose own parent is no UI) covers the screen.
    Rect parent{0, 0, screen.x, screen.y};
    if (uiOf(up) && uiOf(up->Parent())) parent = ScreenRect(*uiOf(up), screen);
    Vector2 origin{parent.x, parent.y}, size{parent.width, parent.height};
    Vector2 lower = origin + Vector2::Scale(element.AnchorMin(), size);
    Vector2 upper = origin + Vector2::Scale(element.AnchorMax(), size);
    Vector2 own = upper - lower + element.SizeDelta();
    Vector2 position = lower + Vector2::Scale(upper - lower, element.Pivot()) + element.AnchoredPosition();
    return {position.x - element.Pivot().x * own.x, position.y - element.Pivot().y * own.y, own.x, own.y};
}

// The UI that sits over the scene during a search: the list, its counter and the hint buttons.
std::vector<RectTransform*> CoveringUi(Scene& scene) {
    std::vector<GameObject*> objects;
    for (auto* list : scene.FindComponents<ScrollRect>(IncludeInactive::No)) objects.push_back(&list->GetGameObject());
    for (auto* counter : scene.FindComponents<GeneralCounter>(IncludeInactive::No)) objects.push_back(&counter->GetGameObject());
    for (auto* button : scene.FindComponents<HintButton>(IncludeInactive::No)) objects.push_back(&button->GetGameObject());
    std::vector<RectTransform*> rects;
    for (GameObject* object : objects)
        if (auto* rect = dynamic_cast<RectTransform*>(&object->GetTransform())) rects.push_back(rect);
    return rects;
}

// Whether a camera position exists within `allowed` that lies in none of the open boxes
// `blocked`. Were there one, sliding it left and then down until something stops it ends on
// a pair of edge coordinates, so those pairs are all that need trying.
bool FreePointExists(Interval x, Interval y, const std::vector<std::pair<Interval, Interval>>& blocked) {
    if (x.Lo > x.Hi || y.Lo > y.Hi) return false;
    std::set<float> xs{x.Lo}, ys{y.Lo};
    for (auto& [bx, by] : blocked) {
        if (bx.Hi >= x.Lo && bx.Hi <= x.Hi) xs.insert(bx.Hi);
        if (by.Hi >= y.Lo && by.Hi <= y.Hi) ys.insert(by.Hi);
    }
    for (float px : xs)
        for (float py : ys)
            if (std::none_of(blocked.begin(), blocked.end(), [&](auto& box) {
                    return px > box.first.Lo && px < box.first.Hi && py > box.second.Lo && py < box.second.Hi;
                }))
                return true;
    return false;
}

} // namespace

std::vector<std::string> ReachabilityCheck::Run(Scene& scene, const Bounds& area) {
    std::vector<std::string> problems;
    auto cameras = scene.FindComponents<CameraService>(IncludeInactive::Yes);
    auto lenses = scene.FindComponents<VirtualCamera>(IncludeInactive::Yes);
    if (cameras.empty() || lenses.empty()) return problems;
    const CameraService& camera = *cameras.front();
    float size = std::clamp(lenses.front()->OrthographicSize(), camera.ZoomClamp.x, camera.ZoomClamp.y);
    auto covering = CoveringUi(scene);

    for (HiddenObject* object : scene.FindComponents<HiddenObject>(IncludeInactive::Yes)) {
        auto* collider = object->GetGameObject().GetComponent<Collider2D>();
        if (!collider) continue;
        Bounds shape = collider->Bounds();
        Vector3 lo = shape.Min(), hi = shape.Max();
        for (const ScreenSize& screen : Screens) {
            Vector2 pixels{static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
            float unit = 2 * size / pixels.y; // world units per pixel
            float halfWidth = size * pixels.x / pixels.y;
            Vector3 c = area.center, h = area.Extents();
            // Camera positions that the confinement allows and that show the object whole.
            Interval x{std::max(c.x - h.x + halfWidth, hi.x - halfWidth), std::min(c.x + h.x - halfWidth, lo.x + halfWidth)};
            Interval y{std::max(c.y - h.y + size, hi.y - size), std::min(c.y + h.y - size, lo.y + size)};
            // Camera positions at which the object overlaps a piece of UI.
            std::vector<std::pair<Interval, Interval>> blocked;
            float listTop = 0;
            for (RectTransform* rect : covering) {
                Rect r = ScreenRect(*rect, pixels);
                if (rect->GetGameObject().GetComponent<ScrollRect>()) listTop = std::max(listTop, r.yMax());
                auto toWorld = [&](float edge, float half) { return (edge - half) * unit; };
                blocked.push_back({{lo.x - toWorld(r.xMax(), pixels.x / 2) + Slack * unit, hi.x - toWorld(r.x, pixels.x / 2) - Slack * unit},
                                   {lo.y - toWorld(r.yMax(), pixels.y / 2) + Slack * unit, hi.y - toWorld(r.y, pixels.y / 2) - Slack * unit}});
            }
            if (FreePointExists(x, y, blocked)) continue;
            std::string why = fmt::format("cannot be panned whole into view clear of the list and the buttons at the default "
                                          "zoom on a {} screen",
                                          screen.Name);
            // At the lowest view, how far the object's foot stays under the list's top edge.
            float lowest = c.y - h.y + size;
            float foot = (lo.y - lowest) / unit + pixels.y / 2;
            if (foot < listTop) why += fmt::format(" (its foot stays {:.0f} px under the list's top edge)", std::ceil(listTop - foot));
            problems.push_back(scene.PathOf(object->GetGameObject()) + ": " + why);
        }
    }
    return problems;
}

} // namespace hog
