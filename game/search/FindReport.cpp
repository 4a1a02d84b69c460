/*
 * Looks up the scene's time counter on every call and sends one tracking event, turning a
 * std::exception into a log entry so that it does not reach the caller.
 */
#include "game/search/FindReport.h"

#include "game/shell/App.h"
#include "game/shell/LevelTimeCounter.h"
#include "kit/services/ZephtideAnalyticsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <fmt/format.h>
#include <stdexcept>

namespace hog {

void ReportObjectFound(int foundCount, const Object* context) {
    try {
        auto* timeCounter = Engine::Current().FindObjectOfType<LevelTimeCounter>();
        // Throwing sends this case through the same catch as a failed format; no event goes out.
        if (!timeCounter) throw std::runtime_error("no LevelTimeCounter in the loaded scenes");
        float levelTime = timeCounter->LevelTime;
        if (Log::IsDevelopmentBuild())
            Log::Info(fmt::format("Event: OBJECT_FOUND_{0}_{1}, argument: {2}", App::CurrentLevel(), foundCount, levelTime),
                      context);
        // If the level formats as 3, the fifth find is named OBJECT_FOUND_3_5.
        ZephtideAnalyticsManager::CustomTrackingEvent(fmt::format("OBJECT_FOUND_{0}_{1}", App::CurrentLevel(), foundCount),
                                                      levelTime);
    } catch (const std::exception& e) {
        Log::Exception(e, context);
    }
}

} // namespace hog
