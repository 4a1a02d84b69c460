#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tweens.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hog::test {

// A target with one value of two kinds, counting the writes to its number.
class Dial : public Component {
    HOG_COMPONENT(Dial)
public:
    float Value() const { return value; }
    void SetValue(float v) {
        value = v;
        ++writes;
    }
    Color Tint() const { return tint; }
    void SetTint(Color c) { tint = c; }
    int Writes() const { return writes; }

private:
    float value = 0;
    Color tint = Color::White();
    int writes = 0;
};

// Frames of 1/8 second: every time the tests name lands exactly on a frame.
class TweenFixture : public EngineFixture {
protected:
    static constexpr double Tick = 0.125;

    void SetUp() override {
        EngineFixture::SetUp();
        scene = &engine->NewScene("Tweens");
        engine->ActivateScene(*scene);
    }

    GameObject& MakeObject(const char* name, GameObject* parent = nullptr, TransformKind kind = TransformKind::Plain) {
        return scene->CreateObject(name, parent, kind);
    }

    Dial& MakeDial(float value = 0) {
        Dial& dial = MakeObject("Dial").AddComponent<Dial>();
        dial.SetValue(value);
        return dial;
    }

    static Tween TweenDial(Dial& dial, float end, float duration, TweenSettings settings = {}) {
        return Tweens::Property<&Dial::Value, &Dial::SetValue>(dial, end, duration, std::move(settings));
    }

    // Runs the frames that make up this many seconds.
    void Advance(double seconds) {
        const double frames = seconds / Tick;
        ASSERT_EQ(frames, std::floor(frames)) << seconds << " s is not a whole number of frames";
        Step(static_cast<int>(frames), Tick);
    }

    Scene* scene = nullptr;
};

} // namespace hog::test
