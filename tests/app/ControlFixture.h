#pragma once

#include "app/ControlInterface.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace hog::test {

// Input as game code saw it in one frame.
struct SeenInput {
    uint64_t Frame = 0;
    bool Down = false, Up = false, Held = false;
    Vector2 Pointer;
    std::vector<Touch> Touches;
    std::vector<std::string> Keys;
};

class InputRecorder : public Component {
    HOG_COMPONENT(InputRecorder)
public:
    std::vector<SeenInput>* Seen = nullptr;

    void OnUpdate() override {
        SeenInput input{Time::FrameCount(),       Input::PrimaryDown(),     Input::PrimaryUp(),
                        Input::PrimaryHeld(),     Input::PointerPosition(), {},
                        Input::Current().KeysDown};
        for (int i = 0; i < Input::TouchCount(); ++i) input.Touches.push_back(Input::GetTouch(i));
        Seen->push_back(input);
    }
};

// An interface on the fixture's engine, and a scene built in code.
class ControlFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        control = std::make_unique<ControlInterface>(*engine, FrameSeconds);
        scene = &engine->NewScene("Main");
    }
    void TearDown() override {
        control.reset();
        EngineFixture::TearDown();
    }

    // Runs the commands, one a line, to the end, and parses every answer line.
    std::vector<nlohmann::json> Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        control->Run(in, out);
        std::vector<nlohmann::json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
        return answers;
    }

    // Records into seen, one element per frame.
    void RecordInput() {
        GameObject& object = scene->CreateObject("Recorder");
        object.AddComponent<InputRecorder>().Seen = &seen;
        engine->ActivateScene(*scene);
    }

    std::unique_ptr<ControlInterface> control;
    Scene* scene = nullptr;
    std::vector<SeenInput> seen;
};

} // namespace hog::test
