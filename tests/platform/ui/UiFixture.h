#pragma once

#include "testing/RectElement.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog::test {

// A headless engine on an 800 x 600 screen with one activated scene holding a
// screen-space canvas, and helpers to place elements and drive the pointer.
class UiFixture : public EngineFixture {
protected:
    static constexpr float ScreenWidth = 800;
    static constexpr float ScreenHeight = 600;

    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Set(static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight), 96);
        scene = &engine->NewScene("Ui");
        engine->ActivateScene(*scene);
        canvas = &MakeCanvas("Canvas", 0);
    }

    Canvas& MakeCanvas(const char* name, int sortingOrder) {
        GameObject& object = scene->CreateObject(name, nullptr, TransformKind::Rect);
        Canvas& made = object.AddComponent<Canvas>();
        made.SetSortingOrder(sortingOrder);
        return made;
    }

    // A rect object whose lower left corner sits at `area`'s x, y from its parent's lower
    // left corner (the screen's for the canvas), with `area`'s size.
    GameObject& Element(const char* name, GameObject& parent, Rect area) {
        return test::MakeRectElement(*scene, name, parent, area);
    }
    GameObject& Element(const char* name, Rect area) { return Element(name, canvas->GetGameObject(), area); }

    static RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }

    // One frame of pointer input each.
    void Hover(Vector2 at) { Frame(InputFrame{.PointerPosition = at}); }
    void Press(Vector2 at) { Frame(InputFrame{.PointerPosition = at, .PrimaryDown = true, .PrimaryHeld = true}); }
    void Hold(Vector2 at) { Frame(InputFrame{.PointerPosition = at, .PrimaryHeld = true}); }
    void Release(Vector2 at) { Frame(InputFrame{.PointerPosition = at, .PrimaryUp = true}); }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    void Frame(InputFrame frame) {
        engine->QueueInput(std::move(frame));
        Step();
    }

    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace hog::test
