/*
 * Decides by geometry, without moving a camera, whether each hidden object can be shown whole and
 * clear of the UI. UI elements are first reduced to chains of anchors, which Views lays out for
 * each screen, with and without the banner, as world rectangles around the view's centre. For an
 * object, those rectangles become boxes of camera positions at which it would be covered.
 * FreePointExists then looks for an allowed position outside all of them, and an object without
 * one is reported. The zoom is fixed at the level's starting size throughout.
 */
#include "tools/design/ReachabilityCheck.h"

#include "game/hints/HintButton.h"
#include "game/menu/PauseMenu.h"
#include "game/search/CameraService.h"
#include "game/search/HiddenObject.h"
#include "game/search/SearchTargetUiElement.h"
#include "game/shell/LevelLabel.h"
#include "kit/services/TextSize.h"
#include "kit/services/ZephtideTarnManager.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/sdk/local/LocalAdMediationSdk.h"
#include "platform/sdk/local/LocalOverlayBadge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GrowsWithText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tools/design/SpotWalk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace hog {
namespace {

// Room for rounding where an object may just touch the list's edge.
constexpr float Slack = 0.5f;

using Interval = ReachabilityCheck::Interval;

// Null both for no object and for an object with a plain transform. The walks up the hierarchy use
// this to recognise the canvas root.
RectTransform* UiOf(GameObject* object) {
    return object ? dynamic_cast<RectTransform*>(&object->GetTransform()) : nullptr;
}

// Whether a camera position exists within `allowed` that lies in none of the open boxes
// `blocked`. Were there one, sliding it left and then down until something stops it ends on
// a pair of edge coordinates, so those pairs are all that need trying.
bool FreePointExists(Interval x, Interval y, const std::vector<std::pair<Interval, Interval>>& blocked) {
    // An interval with its ends crossed means that no position is allowed on that axis, as for an
    // object larger than the view.
    if (x.Lo > x.Hi || y.Lo > y.Hi) return false;
    // The lower bounds and the upper edges of the boxes suffice, since a slide left or down stops
    // at one of them. Take x from 0 to 10, y fixed at 0, and a box from -1 to 4 by -1 to 1: x is
    // tried at 0, which is blocked, then at 4, which is free.
    std::set<float> xs{x.Lo}, ys{y.Lo};
    for (auto& [bx, by] : blocked) {
        if (bx.Hi >= x.Lo && bx.Hi <= x.Hi) xs.insert(bx.Hi);
        if (by.Hi >= y.Lo && by.Hi <= y.Hi) ys.insert(by.Hi);
    }
    for (float px : xs)
        for (float py : ys)
            if (std::none_of(blocked.begin(), blocked.end(), [&](auto& box) {
                    // The comparisons are strict so that a position on a box's edge counts as
                    // free. With inclusive ones the candidates, which lie on such edges, would be
                    // rejected.
                    return px > box.first.Lo && px < box.first.Hi && py > box.second.Lo && py < box.second.Hi;
                }))
                return true;
    return false;
}

// Takes active elements only, as hidden ones cover nothing. The names given here are for people to
// read; the code itself tells the list apart by IsList.
std::vector<ReachabilityCheck::Piece> LevelPieces(Scene& scene, float textScale) {
    std::vector<ReachabilityCheck::Piece> pieces;
    // A component without a UI transform is passed over, because it has no anchors to lay out.
    auto add = [&](const char* name, Component* component, bool isList = false) {
        if (auto* rect = UiOf(&component->GetGameObject())) {
            pieces.push_back(ReachabilityCheck::Piece::Of(name, *rect, textScale));
            pieces.back().IsList = isList;
        }
    };
    for (auto* list : scene.FindComponents<ScrollRect>(IncludeInactive::No)) add("the list", list, true);
    for (auto* counter : scene.FindComponents<GeneralCounter>(IncludeInactive::No)) add("the counter", counter);
    for (auto* button : scene.FindComponents<HintButton>(IncludeInactive::No)) add("the hint buttons", button);
    for (auto* label : scene.FindComponents<LevelLabel>(IncludeInactive::No)) add("the level label", label);
    return pieces;
}

} // namespace

// The range of camera centres that keep the view inside the area on one axis. With centre 0, half
// area 10 and half view 4 it is -6 to 6. With half view 12 the ends would cross at 2 and -2, so
// the range shrinks to the single position 2, where the view's lower edge meets the area's at -10.
ReachabilityCheck::Interval ReachabilityCheck::Confined(float centre, float halfArea, float halfView) {
    float low = centre - halfArea + halfView;
    return {low, std::max(low, centre + halfArea - halfView)};
}

// Converts density-independent units to pixels: a screen with twice the fallback density gets a
// banner of twice as many pixels.
float ReachabilityCheck::BannerPixels(const ScreenSize& screen) {
    return LocalAdMediationSdk::BannerHeightDp * screen.Dpi / Screen::FallbackDpi;
}

ReachabilityCheck::Piece ReachabilityCheck::Piece::Of(const std::string& name, const RectTransform& element,
                                                      float textScale) {
    Piece piece{name, {}, {}};
    // The canvas root (whose own parent is no UI) covers the screen.
    for (const RectTransform* at = &element; at; at = UiOf(at->GetGameObject().Parent())) {
        // The root is left out of the chain, since On starts from the screen's frame in its place.
        // It only supplies the reference resolution, when it carries a Canvas.
        if (!UiOf(at->GetGameObject().Parent())) {
            if (auto* canvas = at->GetGameObject().GetComponent<Canvas>())
                piece.Reference = canvas->ReferenceResolution();
            break;
        }
        // The walk goes from the element upwards, so inserting at the front puts the outermost
        // ancestor first, the order in which On must apply them. Position and size are taken as
        // they would be at the given text scale.
        piece.Chain.insert(piece.Chain.begin(), {at->AnchorMin(), at->AnchorMax(), at->Pivot(),
                                                 GrowsWithText::AnchoredPositionAt(*at, textScale),
                                                 GrowsWithText::SizeDeltaAt(*at, textScale)});
    }
    return piece;
}

// Compares shorter sides, so turning the screen does not change the result. A reference of 1080 by
// 1920 on a 1440 by 2560 screen gives 1.33. A reference of zero would divide by zero and yields 1
// instead.
float ReachabilityCheck::Piece::Scale(Vector2 screen) const {
    float reference = std::min(Reference.x, Reference.y);
    return reference > 0 ? std::min(screen.x, screen.y) / reference : 1;
}

// Canvas UI is neither scaled nor rotated below its root.
Rect ReachabilityCheck::Piece::On(Vector2 frame, float scale) const {
    // Dividing by the scale turns pixels into canvas units, in which the anchors and sizes are
    // given. The result is in canvas units too, and the caller multiplies it back.
    Rect parent{0, 0, frame.x / scale, frame.y / scale};
    for (const Anchoring& a : Chain) {
        Vector2 origin{parent.x, parent.y}, size{parent.width, parent.height};
        // Each pass places one element in its parent's rectangle and makes it the next parent. In
        // a parent 1000 wide, anchors and pivot at 1, width 200 and offset -20 give a pivot at 980
        // and an element from 780 to 980. Where the two anchors differ, the size is added to the
        // distance between them.
        Vector2 lower = origin + Vector2::Scale(a.AnchorMin, size);
        Vector2 upper = origin + Vector2::Scale(a.AnchorMax, size);
        Vector2 own = upper - lower + a.SizeDelta;
        Vector2 position = lower + Vector2::Scale(upper - lower, a.Pivot) + a.AnchoredPosition;
        parent = {position.x - a.Pivot.x * own.x, position.y - a.Pivot.y * own.y, own.x, own.y};
    }
    return parent;
}

// The menu button is handled first because the overlay's card borrows its reference resolution and
// so scales with it.
std::vector<ReachabilityCheck::Piece> ReachabilityCheck::SharedPieces(Scene& bootstrap) {
    std::vector<Piece> pieces;
    Vector2 reference;
    for (PauseMenu* menu : bootstrap.FindComponents<PauseMenu>(IncludeInactive::No))
        if (Button* button = menu->MenuButton(); button && UiOf(&button->GetGameObject())) {
            pieces.push_back(Piece::Of("the menu button", *UiOf(&button->GetGameObject())));
            reference = pieces.back().Reference;
        }
    // The overlay's card is drawn in the UI's frame, scaled like the rest of it.
    for (ZephtideTarnManager* overlay : bootstrap.FindComponents<ZephtideTarnManager>(IncludeInactive::No)) {
        // The side serves as anchor and pivot at once, so the card hangs from that edge. The
        // margin changes sign with it to point inwards, and the padding is negative because it
        // runs down from the top.
        float side = overlay->overlaySide == OverlaySide::right ? 1.0f : 0.0f;
        float margin = side == 1 ? -LocalOverlayBadge::EdgeMargin : LocalOverlayBadge::EdgeMargin;
        pieces.push_back({"the studio overlay's card",
                          {{{side, 1},
                            {side, 1},
                            {side, 1},
                            {margin, -static_cast<float>(overlay->overlayPadding)},
                            LocalOverlayBadge::CardSize}},
                          reference});
    }
    return pieces;
}

// Only the level's own pieces take the text scale; the shared ones are added as they were
// measured.
std::vector<ReachabilityCheck::Piece> ReachabilityCheck::AllPieces(Scene& scene, const std::vector<Piece>& shared,
                                                                   float textScale) {
    std::vector<Piece> pieces = LevelPieces(scene, textScale);
    pieces.insert(pieces.end(), shared.begin(), shared.end());
    return pieces;
}

// Starts with a space so that it can be appended straight to a message.
std::string ReachabilityCheck::View::On() const {
    return fmt::format(" on a {} screen{}", Device->Name, Banner ? " with the banner" : "");
}

// Gives two views for each screen, first without the banner and then with it. The views point into
// the pieces and screens passed in, which must therefore outlive them.
std::vector<ReachabilityCheck::View> ReachabilityCheck::Views(const std::vector<Piece>& pieces, float size,
                                                              std::span<const ScreenSize> screens) {
    std::vector<View> views;
    for (const ScreenSize& screen : screens)
        for (bool banner : {false, true}) {
            Vector2 full{static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
            // The banner lifts both the view and the level's canvas above itself.
            Vector2 frame{full.x, full.y - (banner ? BannerPixels(screen) : 0)};
            // The size is half the view's height in world units. With size 5 and a frame of 500 by
            // 1000 pixels, a pixel is 0.01 units and the half width is 2.5.
            View view{&screen, banner, size * frame.x / frame.y, 2 * size / frame.y, frame.y, 0, {}};
            for (const Piece& piece : pieces) {
                // The scale follows the full screen and not the frame, so the banner moves the UI
                // without shrinking it.
                float scale = piece.Scale(full);
                Rect r = piece.On(frame, scale);
                Rect pixels{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
                // Kept in pixels from the bottom of the frame, for the message in CheckObject. If
                // there are several lists, the highest top counts.
                if (piece.IsList) view.ListTop = std::max(view.ListTop, pixels.yMax());
                // Moves the origin from the frame's lower left corner to its centre, so adding a
                // camera position gives world coordinates. In the 500 by 1000 frame above, pixel
                // 0, 0 becomes -2.5, -5.
                view.Placed.push_back({&piece,
                                       {(pixels.x - frame.x / 2) * view.Unit, (pixels.y - frame.y / 2) * view.Unit,
                                        pixels.width * view.Unit, pixels.height * view.Unit}});
            }
            views.push_back(std::move(view));
        }
    return views;
}

namespace {

struct Setting {
    // The level's UI and what every level lays over it, at each of the player's text sizes.
    std::vector<std::pair<int, std::vector<ReachabilityCheck::Piece>>> PiecesByTextSize;
    // Half the height of the starting view, in world units.
    float Size = 0;
};

// The level's UI and starting zoom; nullopt for a scene without a camera to pan.
std::optional<Setting> SettingOf(Scene& scene, const std::vector<ReachabilityCheck::Piece>& shared) {
    auto cameras = scene.FindComponents<CameraService>(IncludeInactive::Yes);
    auto lenses = scene.FindComponents<VirtualCamera>(IncludeInactive::Yes);
    // Without both components there is no zoom to measure at, and callers then report nothing.
    if (cameras.empty() || lenses.empty()) return std::nullopt;
    const CameraService& camera = *cameras.front();
    // The lens may be authored outside the zoom limits, so its size is brought within them first.
    Setting setting{{}, std::clamp(lenses.front()->OrthographicSize(), camera.ZoomClamp.x, camera.ZoomClamp.y)};
    // The level's UI grows with the player's text size.
    for (int percent : TextSize::Percents)
        setting.PiecesByTextSize.emplace_back(
            percent, ReachabilityCheck::AllPieces(scene, shared, static_cast<float>(percent) / 100.0f));
    return setting;
}

// `name` is the object's path, with the spot it is in past spot 0.
void CheckObject(const Bounds& area, const Setting& setting, const GameObject& object, const std::string& name,
                 std::span<const ReachabilityCheck::ScreenSize> screens, std::vector<std::string>& problems) {
    auto* collider = object.GetComponent<Collider2D>();
    // There is no shape to test; ContentCheck reports the missing collider itself.
    if (!collider) return;
    const float size = setting.Size;
    Vector3 c = area.center, h = area.Extents();
    Bounds shape = collider->Bounds();
    Vector3 lo = shape.Min(), hi = shape.Max();
    for (const auto& [percent, pieces] : setting.PiecesByTextSize) {
        // The first text size is left unnamed in messages, and the others are spelled out.
        std::string text = percent == TextSize::Percents.front() ? "" : fmt::format(" at {} % text size", percent);
        for (const ReachabilityCheck::View& view : ReachabilityCheck::Views(pieces, size, screens)) {
            float unit = view.Unit, halfWidth = view.HalfWidth;
            Interval x = ReachabilityCheck::Confined(c.x, h.x, halfWidth),
                     y = ReachabilityCheck::Confined(c.y, h.y, size);

            // Camera positions that show the object whole, and those at which it overlaps a piece.
            Interval whole{std::max(x.Lo, hi.x - halfWidth), std::min(x.Hi, lo.x + halfWidth)};
            // The view must reach past both ends of the object. With size 5, an object from 6 to 8
            // needs a camera between 3 and 11, cut to the allowed range. An object taller than the
            // view makes the ends cross, which FreePointExists takes as impossible.
            Interval tall{std::max(y.Lo, hi.y - size), std::min(y.Hi, lo.y + size)};
            std::vector<std::pair<Interval, Interval>> blocked;
            // A piece overlaps the object while the camera lies between the object's low edge
            // minus the piece's high edge and the reverse. A piece from 1 to 2 and an object from
            // 3 to 4 block 1 to 3. The slack takes half a pixel off each end, so a bare touch is
            // not an overlap.
            for (auto& [piece, r] : view.Placed)
                blocked.push_back({{lo.x - r.xMax() + Slack * unit, hi.x - r.x - Slack * unit},
                                   {lo.y - r.yMax() + Slack * unit, hi.y - r.y - Slack * unit}});
            if (FreePointExists(whole, tall, blocked)) continue;
            std::string why = "cannot be panned whole into view clear of the list and the buttons at the default zoom" +
                              view.On() + text;
            // At the lowest view, how far the object's foot stays under the list's top edge.
            float foot = (lo.y - y.Lo) / unit + view.FrameHeight / 2;
            // At the lowest camera position the foot stands highest on the screen. With 0.01 units
            // per pixel and a frame 1000 high, a foot 3 units below the centre is at pixel 200; a
            // list top at 260 gives 60 px. The hint is left out when the list is not what stands
            // in the way from below.
            if (foot < view.ListTop)
                why += fmt::format(" (its foot stays {:.0f} px under the list's top edge)",
                                   std::ceil(view.ListTop - foot));
            problems.push_back(name + ": " + why);
        }
    }
}

} // namespace

// Inactive objects are tested as well. The settings are worked out once and reused, while the
// collider is read afresh in each spot, as its shape may change there.
std::vector<std::string> ReachabilityCheck::Run(Scene& scene, const Bounds& area, const std::vector<Piece>& shared) {
    std::vector<std::string> problems;
    std::optional<Setting> setting = SettingOf(scene, shared);
    if (!setting) return problems;
    for (HiddenObject* object : scene.FindComponents<HiddenObject>(IncludeInactive::Yes)) {
        const std::string path = scene.PathOf(object->GetGameObject());
        ForEachSpot(*object, [&](size_t spot) {
            CheckObject(area, *setting, object->GetGameObject(), SpotName(path, spot), Screens, problems);
        });
    }
    return problems;
}

// Tests one object where it now stands, without walking its spots, and on the screens the caller
// chooses. The rules are those of Run, as both go through CheckObject.
std::vector<std::string> ReachabilityCheck::RunOne(Scene& scene, const Bounds& area, const std::vector<Piece>& shared,
                                                   const GameObject& object, std::span<const ScreenSize> screens) {
    std::vector<std::string> problems;
    if (std::optional<Setting> setting = SettingOf(scene, shared))
        CheckObject(area, *setting, object, scene.PathOf(object), screens, problems);
    return problems;
}

} // namespace hog
