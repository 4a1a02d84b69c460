/*
 * Shows one line of text on a card and hides the card once its time is up. Say finds the component
 * and passes the line to Show, and OnUpdate does the timing. The card's own active flag is the
 * only record of whether a line is showing.
 */
#include "game/shell/MessageLine.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace hog {

HOG_REGISTER_COMPONENT(MessageLine)

void MessageLine::Say(const std::string& line) {
    Log::Info("Message to the player: " + line);
    if (auto* message = Engine::Current().FindObjectOfType<MessageLine>(IncludeInactive::Yes)) message->Show(line);
}

void MessageLine::OnCreate() {
    // The card starts hidden, whatever state the scene gave it.
    if (GameObject* shown = card.Get()) shown->SetActive(false);
}

void MessageLine::Show(const std::string& line) {
    if (Text* label = text.Get()) label->SetText(line);
    if (GameObject* shown = card.Get()) shown->SetActive(true);
    // A new line gets its full time even when it replaces another: with seconds at 3, a line said
    // 2.5 seconds into the previous one stays until 5.5.
    shownFor = 0;
}

void MessageLine::OnUpdate() {
    GameObject* shown = card.Get();
    if (!shown || !shown->ActiveSelf()) return;
    shownFor += Time::UnscaledDeltaTime();
    if (shownFor >= seconds) shown->SetActive(false);
}

void MessageLine::VisitFields(FieldVisitor& visitor) {
    visitor.Field("card", card);
    visitor.Field("text", text);
    visitor.Field("seconds", seconds);
}

void MessageLine::VisitState(StateVisitor& visitor) const {
    const GameObject* shown = card.Get();
    const Text* label = text.Get();
    visitor.State("Line", shown && shown->ActiveSelf() && label ? label->GetText() : std::string());
}

} // namespace hog
