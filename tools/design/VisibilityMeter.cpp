/*
 * Measures how much of an object shows by drawing the scene with and without it and comparing the
 * two pictures pixel by pixel inside the object's collider. A MeasuringView holds the changed
 * screen size, camera and canvases for as long as it lives, and both ways in, for a whole scene
 * and for one object, create one before they measure. The view is centred before the first picture
 * and stays put until the comparison is done, because the comparison uses the same camera to find
 * the world point behind each pixel.
 */
#include "tools/design/VisibilityMeter.h"

#include "game/search/HiddenObject.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "tools/design/SpotWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace hog {
namespace {

// The measuring view: square, and at one world unit per 100 pixels (a picture's own
// resolution) unless the object needs more room.
constexpr int Side = 400;
constexpr float PixelsPerUnit = 100;

using Pixels = std::vector<OffscreenRenderer::Pixel>;

// Pixels are stored row after row in order of y, so (x, y) lies at y * width + x. Compare looks
// them up by the same rule.
Pixels Drawn(OffscreenRenderer& drawing) {
    drawing.Draw();
    Pixels pixels;
    pixels.reserve(static_cast<size_t>(drawing.Width() * drawing.Height()));
    for (int y = 0; y < drawing.Height(); ++y)
        for (int x = 0; x < drawing.Width(); ++x) pixels.push_back(drawing.PixelAt(x, y));
    return pixels;
}

// Puts things back as they were when it ends: the screen, the camera, the canvases.
class MeasuringView {
public:
    MeasuringView(Scene& scene, Camera& camera_) : camera(camera_) {
        width = Screen::Width();
        height = Screen::Height();
        dpi = Screen::Dpi();
        position = camera.GetGameObject().GetTransform().Position();
        size = camera.OrthographicSize();
        // Only objects whose own flag is on are listed, because the destructor switches every
        // listed one on again.
        for (Canvas* canvas : scene.FindComponents<Canvas>(IncludeInactive::No))
            if (canvas->GetGameObject().ActiveSelf()) hidden.push_back(&canvas->GetGameObject());
        for (GameObject* object : hidden) object->SetActive(false);
        Screen::Set(Side, Side, dpi);
    }
    // Runs when a measurement throws as well, so the scene gets its camera and canvases back
    // either way.
    ~MeasuringView() {
        for (GameObject* object : hidden) object->SetActive(true);
        camera.GetGameObject().GetTransform().SetPosition(position);
        camera.SetOrthographicSize(size);
        Screen::Set(width, height, dpi);
    }
    MeasuringView(const MeasuringView&) = delete;
    MeasuringView& operator=(const MeasuringView&) = delete;

    void CentreOn(const Bounds& box) {
        // The orthographic size is half the height of the view, hence half the longer side, plus a
        // tenth as margin. The least size is 400 / 2 / 100 = 2. A box 3 units wide needs 1.65 and
        // so gets 2, while one 6 units wide gets 3.3.
        float fit = std::max(box.size.x, box.size.y) / 2 * 1.1f;
        camera.SetOrthographicSize(std::max(Side / 2 / PixelsPerUnit, fit));
        camera.GetGameObject().GetTransform().SetPosition({box.center.x, box.center.y, position.z});
    }

private:
    Camera& camera;
    int width = 0, height = 0;
    float dpi = 0;
    Vector3 position;
    float size = 0;
    std::vector<GameObject*> hidden;
};

struct PixelBox {
    int Left, Bottom, Right, Top; // Right and Top are past the box
};

// The view's pixels over the outline's bounds, a pixel wider on each side: no pixel outside
// can lie inside the outline, and a small object leaves most of the view unasked.
PixelBox OverOutline(const Collider2D& outline, const Camera& camera) {
    const Bounds box = outline.Bounds();
    // Starts as an empty range, which the projected corners widen.
    float left = Side, bottom = Side, right = 0, top = 0;
    for (float x : {box.Min().x, box.Max().x})
        for (float y : {box.Min().y, box.Max().y}) {
            Vector3 screen = camera.WorldToScreenPoint({x, y, box.center.z});
            left = std::min(left, screen.x);
            right = std::max(right, screen.x);
            bottom = std::min(bottom, screen.y);
            top = std::max(top, screen.y);
        }
    // Clamping keeps the box inside the drawn picture, so Compare never indexes past it. Corners
    // at 120.4 and 180.2 give a left of 119 and a right of 182, so columns 119 to 181 are looked
    // at.
    auto pixel = [](float at) { return std::clamp(static_cast<int>(std::floor(at)), 0, Side); };
    return {pixel(left - 1), pixel(bottom - 1), pixel(right + 2), pixel(top + 2)};
}

// Counts three nested sets of pixels: those inside the outline, those of them that changed, and
// those of the changed that stand apart. With 1000 inside, 600 changed and 150 apart, the visible
// share is 0.6 and the contrast 0.25. A share whose divisor would be zero stays 0. Path and spot
// are left for the caller to fill in.
VisibilityMeter::Measure Compare(const Collider2D& outline, const Camera& camera, const Pixels& with,
                                 const Pixels& without) {
    VisibilityMeter::Measure measure;
    int inside = 0, changed = 0, apart = 0;
    const PixelBox over = OverOutline(outline, camera);
    for (int y = over.Bottom; y < over.Top; ++y)
        for (int x = over.Left; x < over.Right; ++x) {
            // The half asks for the middle of the pixel, not its corner.
            Vector3 world = camera.ScreenToWorldPoint({x + 0.5f, y + 0.5f, 0});
            if (!outline.OverlapPoint(world.XY())) continue;
            ++inside;
            const auto& a = with[static_cast<size_t>(y * Side + x)];
            const auto& b = without[static_cast<size_t>(y * Side + x)];
            int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
            // A shift of exactly 8 still counts as unchanged. A shift of 30 in all three channels
            // is a distance of about 52, so the pixel is changed but not apart; 40 in all three is
            // about 69 and counts as both.
            if (std::max({std::abs(dr), std::abs(dg), std::abs(db)}) <= VisibilityMeter::ChangeStep) continue;
            ++changed;
            if (std::sqrt(static_cast<float>(dr * dr + dg * dg + db * db)) > VisibilityMeter::ContrastStep) ++apart;
        }
    if (inside > 0) measure.Visible = static_cast<float>(changed) / static_cast<float>(inside);
    if (changed > 0) measure.Contrast = static_cast<float>(apart) / static_cast<float>(changed);
    return measure;
}

} // namespace

std::string VisibilityMeter::Measure::Where() const { return SpotName(Path, Spot); }

// Works on its own copy, since sorting would reorder the caller's list. An even count takes the
// mean of the middle two: 0.2, 0.5, 0.7 and 0.9 give 0.6.
float VisibilityMeter::Median(std::vector<Measure> measures) {
    if (measures.empty()) return 0;
    std::sort(measures.begin(), measures.end(),
              [](const Measure& a, const Measure& b) { return a.Visible < b.Visible; });
    size_t middle = measures.size() / 2;
    if (measures.size() % 2 == 1) return measures[middle].Visible;
    return (measures[middle - 1].Visible + measures[middle].Visible) / 2;
}

namespace {

// If several active cameras are marked as main, the last one found wins.
Camera* MainCameraOf(Scene& scene) {
    Camera* camera = nullptr;
    for (Camera* candidate : scene.FindComponents<Camera>(IncludeInactive::No))
        if (candidate->IsMain()) camera = candidate;
    return camera;
}

// Expects an active target: the first picture shows it as it stands, and it is left switched on
// afterwards. Gives nothing only when the target has no collider.
std::optional<VisibilityMeter::Measure> MeasureIn(MeasuringView& view, const Camera& camera, OffscreenRenderer& drawing,
                                                  Scene& scene, GameObject& target, size_t spot) {
    auto* outline = target.GetComponent<Collider2D>();
    if (!outline) return std::nullopt;
    view.CentreOn(outline->Bounds());
    Pixels with = Drawn(drawing);
    target.SetActive(false);
    Pixels without = Drawn(drawing);
    target.SetActive(true);
    VisibilityMeter::Measure measure{scene.PathOf(target), spot};
    // Compare indexes both pictures by Side without checking, so their sizes are confirmed first.
    if (with.size() != static_cast<size_t>(Side * Side) || without.size() != with.size())
        throw std::runtime_error("the level could not be drawn off-screen to measure " + measure.Where());
    VisibilityMeter::Measure compared = Compare(*outline, camera, with, without);
    measure.Visible = compared.Visible;
    measure.Contrast = compared.Contrast;
    return measure;
}

} // namespace

std::vector<VisibilityMeter::Measure> VisibilityMeter::Run(Engine& engine, Scene& scene) {
    std::vector<Measure> measures;
    Camera* camera = MainCameraOf(scene);
    auto objects = scene.FindComponents<HiddenObject>(IncludeInactive::No);
    if (!camera || objects.empty()) return measures;
    MeasuringView view(scene, *camera);
    OffscreenRenderer drawing(engine);
    for (HiddenObject* object : objects) {
        // This test is what allows the result of MeasureIn to be dereferenced below.
        if (!object->GetGameObject().GetComponent<Collider2D>()) continue;
        ForEachSpot(*object, [&](size_t spot) {
            measures.push_back(*MeasureIn(view, *camera, drawing, scene, object->GetGameObject(), spot));
        });
    }
    return measures;
}

std::optional<VisibilityMeter::Measure> VisibilityMeter::RunOne(OffscreenRenderer& drawing, Scene& scene,
                                                                GameObject& object) {
    Camera* camera = MainCameraOf(scene);
    if (!camera) return std::nullopt;
    MeasuringView view(scene, *camera);
    auto* hidden = object.GetComponent<HiddenObject>();
    // An object that is not a hidden one can be measured too and counts as being in spot 0.
    return MeasureIn(view, *camera, drawing, scene, object, hidden ? hidden->CurrentSpot() : 0);
}

} // namespace hog
