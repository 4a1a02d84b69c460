#include "game/shell/LevelResultCaption.h"

#include "game/level/GameLevel.h"
#include "game/shell/App.h"
#include "game/shell/CurtainCaption.h"
#include "game/shell/Fader.h"
#include "game/shell/LevelTimeCounter.h"
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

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
    gameLevel->MessageBus().Subscribe<GameMessages::LevelCompleted>([this](GameMessages::LevelCompleted) { ShowResult(); });
}

std::string LevelResultCaption::FormatTime(float seconds) {
    long total = std::lround(std::max(0.0f, seconds));
    long hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, rest);
    return fmt::format("{}:{:02}", minutes, rest);
}

void LevelResultCaption::ShowResult() {
    CurtainCaption* caption = fader ? fader->GetGameObject().GetComponentInChildren<CurtainCaption>() : nullptr;
    if (!caption) return;
    auto* counter = Engine::Current().FindObjectOfType<LevelTimeCounter>();
    float time = counter ? counter->LevelTime : 0;
    try {
        caption->Show(fmt::format(fmt::runtime(format), App::CurrentLevel() + 1, FormatTime(time)));
    } catch (const fmt::format_error& e) {
        Log::Error(fmt::format("LevelResultCaption: format \"{}\" cannot be filled: {}", format, e.what()), this);
    }
}

void LevelResultCaption::VisitFields(FieldVisitor& visitor) { visitor.Field("format", format); }

} // namespace hog
