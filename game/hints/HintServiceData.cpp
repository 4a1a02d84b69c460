#include "game/hints/HintService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/json/JsonLimits.h"
#include "platform/settings/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <limits>

namespace hog {

namespace {

// Reports a damaged stored value the first time it is read, not at every read.
void ReportDamaged(const std::string& text, std::string_view reason) {
    std::optional<std::string>& reported = Engine::Current().Statics<HintService::Statics>().reportedDamagedValue;
    if (reported == text) return;
    reported = text;
    Log::Error(fmt::format("HintService: stored \"{0}\" is damaged: {1}", HintService::HINTS_KEY, reason));
}

// A count the record lacks reads as 0, and so does one that is not a 32-bit integer or
// is below 0, which is also reported.
int ReadCount(const nlohmann::json& record, const char* name, std::string& problems) {
    auto member = record.find(name);
    if (member == record.end()) return 0;
    const char* problem = "is not a 32-bit integer";
    if (member->is_number_integer()) {
        auto value = member->get<int64_t>();
        if (value >= 0 && value <= std::numeric_limits<int>::max()) return static_cast<int>(value);
        if (value < 0 && value >= std::numeric_limits<int>::min()) problem = "is below 0";
    }
    problems += fmt::format("{0}{1} {2}, read as 0", problems.empty() ? "" : "; ", name, problem);
    return 0;
}

} // namespace

std::optional<HintService::HintServiceData> HintService::HintServiceData::Read() {
    if (!StoredSettings::HasKey(HINTS_KEY)) return std::nullopt;
    std::string text = StoredSettings::GetString(HINTS_KEY);
    nlohmann::json record = ParseBoundedJsonOrDiscarded(text);
    if (record.is_discarded() || !record.is_object()) {
        ReportDamaged(text, "not a JSON object, read as absent");
        return std::nullopt;
    }
    HintServiceData data;
    std::string problems;
    data.HandCount = ReadCount(record, "HandCount", problems);
    data.MapCount = ReadCount(record, "MapCount", problems);
    data.EyeCount = ReadCount(record, "EyeCount", problems);
    if (!problems.empty()) ReportDamaged(text, problems);
    return data;
}

std::string HintService::HintServiceData::ToJson() const {
    nlohmann::ordered_json record;
    record["HandCount"] = HandCount;
    record["MapCount"] = MapCount;
    record["EyeCount"] = EyeCount;
    return record.dump();
}

void HintService::HintServiceData::Write() const {
    StoredSettings::SetString(HINTS_KEY, ToJson());
    // A watched video or a spent use must survive a crash that follows it.
    StoredSettings::Save();
}

} // namespace hog
