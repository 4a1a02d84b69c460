/*
 * Answers the level-completed message by taking the level's time, showing the completion card when
 * the message carries a delay, and writing the caption on the curtain. The best time is read and
 * updated in the stored settings on the way to the card, so the card path also decides whether a
 * record was set. Inject must have supplied the GameLevel before OnCreate, which subscribes to its
 * message bus.
 */
#include "game/shell/LevelResultCaption.h"

#include "game/level/GameLevel.h"
#include "game/shell/App.h"
#include "game/shell/CompletionCard.h"
#include "game/shell/CurtainCaption.h"
#include "game/shell/Fader.h"
#include "game/shell/LevelTimeCounter.h"
#include "kit/services/Texts.h"
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/settings/StoredSettings.h"

#include <cmath>
#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(LevelResultCaption)

void LevelResultCaption::Inject(Container& container) {
    gameLevel = container.TryResolve<GameLevel>();
    fader = container.TryResolve<Fader>();
}

void LevelResultCaption::OnCreate() {
    if (!gameLevel) {
        Log::Error("LevelResultCaption: no GameLevel in the level's container", this);
        return;
    }
    gameLevel->MessageBus().Subscribe<GameMessages::LevelCompleted>(
        [this](GameMessages::LevelCompleted msg) { ShowResult(msg.Delay); });
}

void LevelResultCaption::OnDestroy() {
    if (auto* card = Engine::Current().FindObjectOfType<CompletionCard>(IncludeInactive::Yes)) card->Hide();
}

std::string LevelResultCaption::BestTimeKey(const std::string& place) { return "BEST_TIME_" + place; }

std::string LevelResultCaption::FormatTime(float seconds) {
    // Rounding comes before the split, so carries work out: 59.6 becomes 60 and prints as 1:00.
    // 3723 gives 1 hour, 62 % 60 = 2 minutes and 3 seconds, printed as 1:02:03. Negative input
    // prints as 0:00.
    long total = std::lround(std::max(0.0f, seconds));
    long hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, rest);
    return fmt::format("{}:{:02}", minutes, rest);
}

void LevelResultCaption::ShowResult(float momentSeconds) {
    auto* counter = Engine::Current().FindObjectOfType<LevelTimeCounter>();
    float time = counter ? counter->LevelTime : 0;
    // Only a level that waits before its curtain has a moment to give.
    if (momentSeconds > 0) ShowMoment(time);
    // The card has already been handled by now, so a missing fader or caption costs only the text
    // on the curtain.
    CurtainCaption* caption = fader ? fader->GetGameObject().GetComponentInChildren<CurtainCaption>() : nullptr;
    if (!caption) return;
    caption->Show(
        Texts::Format(format, fmt::arg("level", App::CurrentLevel() + 1), fmt::arg("time", FormatTime(time))));
}

void LevelResultCaption::ShowMoment(float levelTime) {
    // No advert lands on the completion or its curtain.
    gameLevel->MessageBus().Publish(GameMessages::RegisterAdvBlocker{this, true});
    const std::string key = BestTimeKey(GetGameObject().GetScene().Name());
    // Starts as a new best with its own time, which is the right result for a place that has no
    // stored time yet.
    CompletionCard::Result result{App::CurrentLevel(), levelTime, levelTime, true};
    if (StoredSettings::HasKey(key)) {
        result.BestSeconds = StoredSettings::GetFloat(key);
        // The comparison is strict, so equalling the record is not a new best. With 70 stored,
        // 65.4 replaces it, while 70 leaves it as it is.
        result.NewBest = levelTime < result.BestSeconds;
    }
    if (result.NewBest) {
        result.BestSeconds = levelTime;
        StoredSettings::SetFloat(key, levelTime);
    }
    auto* card = Engine::Current().FindObjectOfType<CompletionCard>(IncludeInactive::Yes);
    // The record is stored before this check, so it is kept even when there is no card to show it.
    if (!card) return;
    // The level's own request at the end of the moment then finds the shell loading, and
    // goes with the level.
    Handle<GameLevel> level(gameLevel);
    // The callback holds a handle instead of a plain pointer, because it may run after the level
    // has been destroyed; it then does nothing.
    card->Show(result, [level] {
        if (GameLevel* skipped = level.Get()) skipped->MessageBus().Publish(GameMessages::LoadNextLevel{});
    });
}

void LevelResultCaption::VisitFields(FieldVisitor& visitor) { visitor.Field("format", format); }

} // namespace hog
