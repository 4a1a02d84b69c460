/*
 * Keeps scheduled notifications and their channels in memory and mirrors them to a JSON file after
 * each change. The constructor loads the file through Read and Parse, which reject the whole
 * schedule if one value in it is wrong. Sending, cancelling and registering change the shared
 * schedule and then call Write. DeliverDue, run from a frame step about once a second, takes due
 * entries from the front, so the list has to stay sorted by fire time. Ids only rise, and the next
 * one is saved with the schedule.
 */
#include "platform/sdk/local/LocalNotificationsSdk.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/json/JsonLimits.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace hog {
namespace {

using Json = nlohmann::ordered_json;
using Milliseconds = std::chrono::milliseconds;

// Fire times are kept in UTC so the file means the same moment wherever it is read.
std::string ToIso(WallTime time) {
    const auto ms = std::chrono::duration_cast<Milliseconds>(time.time_since_epoch()).count();
    // Division rounds toward zero, so a moment before 1970 with a part second needs one second
    // less to keep the fraction positive. For -1 ms, the seconds become 0 - 1 = -1 and the
    // fraction -1 + 1000 = 999.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    const long long fraction = ms - static_cast<long long>(seconds) * 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
}

WallTime FromIso(const std::string& text) {
    std::tm utc{};
    int fraction = 0;
    char zone = 0;
    int consumed = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c%n", &utc.tm_year, &utc.tm_mon,
                                 &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &fraction, &zone, &consumed);
    // Eight fields must be read, since %n is not counted, and the text must end right after the Z.
    // The consumed length catches trailing characters, which sscanf would otherwise ignore.
    if (read != 8 || zone != 'Z' || consumed != static_cast<int>(text.size()))
        throw std::runtime_error(
            fmt::format("fire time \"{}\" is not a UTC time such as 2026-12-24T18:30:00.000Z", text));
    // The tm structure counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t seconds = timegm(&utc);
    // The clock counts in units too fine to reach every year the text can name.
    constexpr auto Latest = std::chrono::duration_cast<std::chrono::seconds>(WallTime::duration::max()).count() - 1;
    // The second taken off Latest leaves room for the fraction, which is at most 999 ms, so the
    // sum below cannot overflow the clock.
    if (seconds < -Latest || seconds > Latest || fraction < 0)
        throw std::runtime_error(fmt::format("fire time \"{}\" is out of the clock's range", text));
    return WallTime(
        std::chrono::duration_cast<WallTime::duration>(std::chrono::seconds(seconds) + Milliseconds(fraction)));
}

// A whole number within the type's range; anything else (a fraction, text, a number
// too large) makes the schedule unreadable.
template <class T = int>
T Whole(const Json& value, const char* what) {
    if (value.is_number_integer()) {
        // Unsigned and signed values are compared apart, so a number above the signed 64-bit range
        // is not first turned into a negative one. For int, 3000000000 is refused here, and 2.0 is
        // refused above because it is stored as a fraction.
        if (value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                : value.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                      value.get<std::int64_t>() <= std::numeric_limits<T>::max())
            return static_cast<T>(value.get<std::int64_t>());
    }
    throw std::runtime_error(fmt::format("{} {} is not a whole number in range", what, value.dump()));
}

Json ChannelToJson(const NotificationChannel& channel) {
    return Json{{"id", channel.Id},
                {"name", channel.Name},
                {"description", channel.Description},
                {"importance", static_cast<int>(channel.Importance)},
                {"canShowBadge", channel.CanShowBadge},
                {"enableLights", channel.EnableLights},
                {"enableVibration", channel.EnableVibration},
                {"canBypassDoNotDisturb", channel.CanBypassDoNotDisturb},
                {"lockScreenVisibility", static_cast<int>(channel.Visibility)},
                {"vibrationPattern", channel.VibrationPattern}};
}

// The range is checked on the plain number before the cast, so a value from the file outside the
// given limits never becomes an enum.
template <class E>
E EnumInRange(const Json& value, int lowest, int highest, const char* what) {
    const int raw = Whole(value, what);
    if (raw < lowest || raw > highest) throw std::runtime_error(fmt::format("{} {} is out of range", what, raw));
    return static_cast<E>(raw);
}

// Each key is required: at() throws on a missing one and get() on a wrong type, which makes the
// whole schedule unreadable.
NotificationChannel ChannelFromJson(const Json& json) {
    NotificationChannel channel;
    channel.Id = json.at("id").get<std::string>();
    channel.Name = json.at("name").get<std::string>();
    channel.Description = json.at("description").get<std::string>();
    channel.Importance = EnumInRange<NotificationImportance>(json.at("importance"), 0, 4, "importance");
    channel.CanShowBadge = json.at("canShowBadge").get<bool>();
    channel.EnableLights = json.at("enableLights").get<bool>();
    channel.EnableVibration = json.at("enableVibration").get<bool>();
    channel.CanBypassDoNotDisturb = json.at("canBypassDoNotDisturb").get<bool>();
    channel.Visibility =
        EnumInRange<LockScreenVisibility>(json.at("lockScreenVisibility"), -1, 1, "lockScreenVisibility");
    // Asking for the array itself throws on any other type; looping over the value directly would
    // take a lone number as a list of one step.
    for (const Json& step : json.at("vibrationPattern").get_ref<const Json::array_t&>())
        channel.VibrationPattern.push_back(Whole<long>(step, "vibration step"));
    return channel;
}

Json NotificationToJson(const ScheduledNotification& scheduled) {
    return Json{{"id", scheduled.Id},
                {"channel", scheduled.ChannelId},
                {"title", scheduled.Content.Title},
                {"text", scheduled.Content.Text},
                {"group", scheduled.Content.Group},
                {"fireTime", ToIso(scheduled.Content.FireTime)}};
}

ScheduledNotification NotificationFromJson(const Json& json) {
    ScheduledNotification scheduled;
    scheduled.Id = Whole(json.at("id"), "id");
    scheduled.ChannelId = json.at("channel").get<std::string>();
    scheduled.Content.Title = json.at("title").get<std::string>();
    scheduled.Content.Text = json.at("text").get<std::string>();
    scheduled.Content.Group = json.at("group").get<std::string>();
    scheduled.Content.FireTime = FromIso(json.at("fireTime").get<std::string>());
    return scheduled;
}

// A template so that it serves both const and changeable lists, returning the matching iterator,
// or end() when no channel has the id.
template <class Channels>
auto FindChannel(Channels& channels, const std::string& id) {
    return std::find_if(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.Id == id; });
}

// Equal fire times fall back to the id, and since ids rise, such notifications are delivered in
// the order they were sent.
void SortByFireTime(std::vector<ScheduledNotification>& scheduled) {
    auto earlier = [](const ScheduledNotification& a, const ScheduledNotification& b) {
        if (a.Content.FireTime != b.Content.FireTime) return a.Content.FireTime < b.Content.FireTime;
        return a.Id < b.Id;
    };
    std::stable_sort(scheduled.begin(), scheduled.end(), earlier);
}

LocalNotificationsSdk::Schedule Parse(const std::string& text) {
    const Json json = ParseBoundedJson<Json>(text);
    LocalNotificationsSdk::Schedule schedule;
    schedule.NextId = Whole(json.at("nextId"), "nextId");
    // Every id is given out once; a schedule with none left could only repeat them.
    if (schedule.NextId < 1 || schedule.NextId == std::numeric_limits<int>::max())
        throw std::runtime_error(fmt::format("nextId {} leaves no id to give", schedule.NextId));
    for (const Json& channel : json.at("channels")) schedule.Channels.push_back(ChannelFromJson(channel));
    for (const Json& scheduled : json.at("scheduled")) schedule.Scheduled.push_back(NotificationFromJson(scheduled));
    // The order in the file is not relied on, because DeliverDue looks only at the front.
    SortByFireTime(schedule.Scheduled);
    return schedule;
}

} // namespace

LocalNotificationsSdk::Schedule LocalNotificationsSdk::Read(const std::filesystem::path& file) {
    const std::optional<std::string> text = [&] {
        try {
            return ReadFileText(file);
        } catch (const FileTooLarge& e) {
            // Only the too-large case is reworded here. FileUnreadable passes through with its own
            // type, which the constructor needs to tell a file it could not open from one with bad
            // content.
            throw std::runtime_error(fmt::format("notification schedule cannot be read: {}", e.what()));
        }
    }();
    if (!text) return {};
    try {
        return Parse(*text);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            fmt::format("notification schedule \"{}\" cannot be read: {}", file.string(), e.what()));
    }
}

LocalNotificationsSdk::LocalNotificationsSdk(std::filesystem::path scheduleFile) : file(std::move(scheduleFile)) {
    try {
        // If Read throws, the assignment never happens and the schedule keeps its defaults:
        // nothing scheduled and a next id of 1.
        schedule = Read(file);
    } catch (const FileUnreadable& e) {
        // What is scheduled is unknown: the file stays, and this run schedules nothing over it.
        keptOff = true;
        Log::Error(fmt::format("notification schedule \"{}\" cannot be opened ({}); it is left as it is", file.string(),
                               e.code().message()));
    } catch (const std::exception& e) {
        // The content is bad, so the file is moved out of the way; otherwise the next Write would
        // replace what it held.
        Log::Error(e.what());
        try {
            Log::Error(fmt::format("moved it to \"{}\"; starting with nothing scheduled", MoveAside(file).string()));
        } catch (const std::exception& moveFailure) {
            Log::Exception(moveFailure);
        }
    }
    if (Engine::HasCurrent())
        frameStepId = Engine::Current().AddFrameStep(FramePhase::AfterRoutines, [this] {
            // Paced by real time, while what is due is decided by the wall clock in DeliverDue.
            if (Time::RealTimeSinceStart() < nextCheckAt) return;
            nextCheckAt = Time::RealTimeSinceStart() + 1.0;
            DeliverDue();
        });
}

LocalNotificationsSdk::~LocalNotificationsSdk() {
    // The step captured this object, so it must not stay registered after it.
    if (frameStepId && Engine::HasCurrent()) Engine::Current().RemoveFrameStep(frameStepId);
}

void LocalNotificationsSdk::RegisterNotificationChannel(const NotificationChannel& channel) {
    auto same = FindChannel(schedule.Channels, channel.Id);
    if (same != schedule.Channels.end()) {
        // Registering an identical channel again costs no file write; a changed one replaces the
        // old in its place.
        if (*same == channel) return;
        *same = channel;
    } else {
        schedule.Channels.push_back(channel);
    }
    Write();
}

std::optional<NotificationChannel> LocalNotificationsSdk::GetNotificationChannel(const std::string& id) const {
    auto found = FindChannel(schedule.Channels, id);
    if (found == schedule.Channels.end()) return std::nullopt;
    return *found;
}

int LocalNotificationsSdk::SendNotification(const Notification& notification, const std::string& channelId) {
    // An unknown channel only earns a warning; the notification is still scheduled and delivered
    // here.
    if (!GetNotificationChannel(channelId))
        Log::Warning(fmt::format("notification \"{}\" is sent on channel \"{}\", which is not registered; the phone "
                                 "would not show it",
                                 notification.Title, channelId));
    // A schedule whose next id is the largest int reads as one with no id left, so the id
    // before it is never given either: the file written must read back.
    if (schedule.NextId >= std::numeric_limits<int>::max() - 1) {
        Log::Error(fmt::format("notification \"{}\" is not scheduled: the schedule has no id left to give",
                               notification.Title));
        return 0;
    }
    ScheduledNotification scheduled{schedule.NextId++, channelId, notification};
    schedule.Scheduled.push_back(std::move(scheduled));
    SortByFireTime(schedule.Scheduled);
    Write();
    // The entry was moved into the list and sorted, so its id is worked out from the counter: with
    // a next id of 7, the entry gets 7, the counter becomes 8 and 7 is returned. The id is
    // returned even if the write failed, since Write only logs that.
    return schedule.NextId - 1;
}

void LocalNotificationsSdk::CancelScheduledNotification(int id) {
    // An id that is unknown, already cancelled or already delivered changes nothing, so the file
    // is not rewritten.
    if (std::erase_if(schedule.Scheduled, [id](const ScheduledNotification& n) { return n.Id == id; }) == 0) return;
    Write();
}

int LocalNotificationsSdk::AddNotificationReceivedListener(std::function<void(const ScheduledNotification&)> listener) {
    int id = nextListenerId++;
    listeners.emplace(id, std::move(listener));
    return id;
}

void LocalNotificationsSdk::DeliverDue() {
    // The time is read once, and due entries move to a list of their own before any listener runs.
    // Listeners can therefore send or cancel freely: something they send for a time already past
    // waits for the next call, and cancelling an entry of this batch no longer stops it.
    const WallTime now = WallClock::Now();
    std::vector<ScheduledNotification> due;
    while (!schedule.Scheduled.empty() && schedule.Scheduled.front().Content.FireTime <= now) {
        due.push_back(schedule.Scheduled.front());
        schedule.Scheduled.erase(schedule.Scheduled.begin());
    }
    if (due.empty()) return;
    // Off the schedule on disk first, so a crash while showing never shows it twice.
    Write();
    for (const ScheduledNotification& notification : due) {
        Log::Info(fmt::format("notification {} on \"{}\": \"{}\" - \"{}\"", notification.Id, notification.ChannelId,
                              notification.Content.Title, notification.Content.Text));
        // Copied afresh for each notification, so a listener removed during one call is still
        // called for that notification but not for the next.
        auto current = listeners;
        for (auto& [id, listener] : current) listener(notification);
    }
}

void LocalNotificationsSdk::Write() const {
    // The file holds a schedule this run could not load, and writing would replace it.
    if (keptOff) return;
    Json json{{"nextId", schedule.NextId}, {"channels", Json::array()}, {"scheduled", Json::array()}};
    for (const NotificationChannel& channel : schedule.Channels) json["channels"].push_back(ChannelToJson(channel));
    for (const ScheduledNotification& scheduled : schedule.Scheduled)
        json["scheduled"].push_back(NotificationToJson(scheduled));
    // Building the text is inside the try as well, because dump() throws on strings that are not
    // valid UTF-8. After a failure the schedule in memory stands, and the next change writes it
    // whole again.
    try {
        AtomicReplace(file, json.dump(2) + "\n");
    } catch (const std::exception& e) {
        Log::Error(fmt::format("notification schedule not written: {}", e.what()));
    }
}

} // namespace hog
