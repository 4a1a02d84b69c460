/*
 * Reports a find to analytics under a name built from level and count: the third find of level 4
 * is "OBJECT_FOUND_4_3".
 */
#include "game/search/FindReport.h"

#include "game/level/GameLevel.h"
#include "kit/services/ZephtideAnalyticsManager.h"
#include "platform/core/Log.h"

#include <fmt/format.h>
#include <stdexcept>

namespace hog {

void ReportObjectFound(GameLevel* level, int foundCount, const Object* context) {
    try {
        // Thrown so that a missing level ends in the same catch and log as a failed time request,
        // and nothing is sent.
        if (!level) throw std::runtime_error("no GameLevel to ask for the level's time");
        const GameMessages::LevelTime time = level->AskLevelTime();
        if (Log::IsDevelopmentBuild())
            Log::Info(fmt::format("Event: OBJECT_FOUND_{0}_{1}, argument: {2}", time.Level, foundCount, time.Seconds),
                      context);
        ZephtideAnalyticsManager::CustomTrackingEvent(fmt::format("OBJECT_FOUND_{0}_{1}", time.Level, foundCount),
                                                      time.Seconds);
    } catch (const std::exception& e) {
        Log::Exception(e, context);
    }
}

} // namespace hog
