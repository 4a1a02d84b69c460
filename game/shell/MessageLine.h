#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace hog {

class GameObject;
class Text;

// A short line for the player over the game, such as why a button did nothing; it stays
// a few seconds of real time. One lives in the project context, across levels.
class MessageLine : public Component {
    HOG_COMPONENT(MessageLine)
public:
    // Says `line` on the project's message line; without one it is only logged.
    static void Say(const std::string& line);

    void Show(const std::string& line);
    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    Handle<GameObject> card;
    Handle<Text> text;
    float seconds = 3;
    float shownFor = 0;
};

} // namespace hog
