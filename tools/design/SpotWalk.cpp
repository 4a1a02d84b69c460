/*
 * Shows an object's spots one after another on the object itself, so a check can read its current
 * state, and words spot names for reports.
 */
#include "tools/design/SpotWalk.h"

#include "game/search/HiddenObject.h"

#include <fmt/format.h>

namespace hog {

std::string SpotName(const std::string& path, size_t spot) {
    return spot == 0 ? path : fmt::format("{}, spot {}", path, spot);
}

void ForEachSpot(HiddenObject& object, const std::function<void(size_t spot)>& check) {
    const size_t was = object.CurrentSpot();
    for (size_t spot = 0; spot < object.SpotCount(); ++spot) {
        object.ShowSpot(spot);
        check(spot);
    }
    object.ShowSpot(was);
}

} // namespace hog
