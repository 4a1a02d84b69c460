#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

#include <array>
#include <string_view>
#include <vector>

namespace hog {

class RectTransform;

template <class E>
struct EnumNames;

// ScreenSpace: the canvas covers the screen and its units are screen pixels.
// WorldSpace: the canvas is placed in the world like any object and drawn by the
// camera; it takes no part in the screen hit test.
enum class RenderMode { ScreenSpace, WorldSpace };

template <>
struct EnumNames<RenderMode> {
    static constexpr std::array<std::string_view, 2> Names{"ScreenSpace", "WorldSpace"};
};

// The root of a tree of UI elements. Canvases are drawn in sorting order, higher on top.
class Canvas : public Component {
    HOG_COMPONENT(Canvas)
public:
    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode value);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);

    // With a reference resolution, a screen-space root scales its units so that the
    // screen's shorter side spans the reference's shorter side: laid out for 1280×720, the
    // UI keeps its share of any screen. Zero (the default) keeps units at screen pixels.
    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    // Screen pixels per canvas unit; 1 without a reference resolution.
    float ScaleFactor() const;

    // Whether no canvas sits above this one; nested canvases belong to their root's tree.
    bool IsRoot() const;

    // The enabled root screen-space canvases of the running engine, back to front:
    // by sorting order, and among equal orders the one enabled later on top (for a
    // scene file, the later one in the file).
    static std::vector<Canvas*> ScreenCanvases();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // After the components that move a root's anchors, so that their frame shows it fitted.
    int UpdateOrder() const override { return 1000; }
    // Follows a change of the screen's size, and of a root's anchors or edges made by others
    // (a container raised above a banner keeps its scale).
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    // A screen-space root stretches over the whole screen, unrotated, scaled by its scale
    // factor, so that its units are screen pixels or the reference's.
    void FitToScreen();
    // Fills the part of the screen its anchors give, in its own units.
    void FitToAnchors(RectTransform& rect);
    bool FitsStill(const RectTransform& rect) const;

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;
    Vector2 referenceResolution;
    Vector2 fittedScreen;
    std::array<Vector2, 2> fittedAnchors;
    Vector2 fittedSizeDelta;
};

} // namespace hog
