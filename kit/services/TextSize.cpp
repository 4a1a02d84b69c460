/*
 * Reads, changes and applies the text size, letting only offered percentages reach the store or
 * the labels, with the first offered one as the fallback.
 */
#include "kit/services/TextSize.h"

#include "platform/core/Log.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace hog {
namespace {

bool Offered(int percent) {
    return std::find(TextSize::Percents.begin(), TextSize::Percents.end(), percent) != TextSize::Percents.end();
}

} // namespace

int TextSize::Percent() {
    int stored = StoredSettings::GetInt(TEXT_SIZE_KEY, Percents.front());
    if (Offered(stored)) return stored;
    Log::Error(fmt::format("TextSize: stored \"{}\" is {}, not an offered size; {} is used", TEXT_SIZE_KEY, stored,
                           Percents.front()));
    return Percents.front();
}

bool TextSize::SetPercent(int percent) {
    if (!Offered(percent)) return false;
    StoredSettings::SetInt(TEXT_SIZE_KEY, percent);
    StoredSettings::Save();
    // The scale is a factor, so 125 percent becomes 1.25.
    Text::SetScale(static_cast<float>(percent) / 100.0f);
    return true;
}

int TextSize::NextPercent() {
    auto current = std::find(Percents.begin(), Percents.end(), Percent());
    // Wraps after the last size: from 150 the step reaches the end and gives 100. This only
    // answers; SetPercent makes the change.
    if (current == Percents.end() || ++current == Percents.end()) return Percents.front();
    return *current;
}

void TextSize::Apply() { Text::SetScale(static_cast<float>(Percent()) / 100.0f); }

} // namespace hog
