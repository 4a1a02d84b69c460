#pragma once

#include "platform/core/Component.h"

#include <array>
#include <string_view>
#include <vector>

namespace hog {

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

    // Whether no canvas sits above this one; nested canvases belong to their root's tree.
    bool IsRoot() const;

    // The enabled root screen-space canvases of the running engine, back to front:
    // by sorting order, and among equal orders the one enabled later on top (for a
    // scene file, the later one in the file).
    static std::vector<Canvas*> ScreenCanvases();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    // A screen-space root stretches over the whole screen, unrotated and unscaled, so
    // that its units are screen pixels.
    void FitToScreen();

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;
};

} // namespace hog
