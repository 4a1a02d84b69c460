/*
 * Turns feedback text into Notion pages that go through an outbox on disk before they go over the
 * network. Create appends the pages and SendWhenIdle starts SendKept unless it is already running;
 * that one routine works on the front page until the outbox is empty or a failure makes it stop.
 * The country lookup runs beside it from OnAwake and only fills a field, so filing never waits for
 * it. OnAwake has to create the outbox before anything is filed or sent.
 */
#include "kit/services/ZephtideFeedbackManager.h"

#include "kit/services/CountryLookup.h"
#include "kit/services/FeedbackPage.h"
#include "kit/services/ZephtideFeedbackPrompt.h"
#include "platform/app/Application.h"
#include "platform/json/JsonLimits.h"
#include "platform/math/UniqueIdentifier.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/StateVisitor.h"
#include "platform/settings/KitSettings.h"
#include "platform/time/CalendarTime.h"
#include "platform/time/WallClock.h"
#include "platform/web/WebRequest.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideFeedbackManager)

namespace {

constexpr const char* NotionVersion = "2022-02-22";
// A missing or unreadable Retry-After still earns a pause before the next try.
constexpr float DefaultRetryAfterSeconds = 1;
constexpr float LongestRetryAfterSeconds = 3600;

// Starts the request and returns without waiting; the calling routine polls IsDone once a frame.
// An answer may take up at most 65,536 bytes.
std::shared_ptr<WebRequest> Get(const std::string& url, float timeout) {
    WebRequestDescription get;
    get.Url = url;
    get.TimeoutSeconds = timeout;
    get.MaxResponseBytes = 64 * 1024;
    return WebRequest::Send(std::move(get));
}

// Reads the header as whole seconds: "120" gives 120 and "7200" is cut to 3600, while a date in
// words, a negative number or one too large for an int gives the default of 1.
float RetryAfterSeconds(const WebRequest& request) {
    auto header = request.ResponseHeader("Retry-After");
    int seconds = 0;
    if (!header || std::from_chars(header->data(), header->data() + header->size(), seconds).ec != std::errc() ||
        seconds < 0)
        return DefaultRetryAfterSeconds;
    return std::min(static_cast<float>(seconds), LongestRetryAfterSeconds);
}

// Failures that a later try may get past: no connection, no answer in time, the
// service failing, asking to slow down or sending the request elsewhere.
bool MayPass(const WebRequest& request) {
    if (request.Result() == WebRequestResult::ConnectionError) return true;
    const long status = request.ResponseCode();
    // A 302, 429 or 503 counts as passing and the page is kept; a 400 or 404 does not. Results
    // other than the two named here are final as well.
    return request.Result() == WebRequestResult::ProtocolError && (status < 400 || status == 429 || status >= 500);
}

// A database id goes into a request's path, so only hex digits and dashes are let through.
bool IsDatabaseId(std::string_view id) {
    // The empty check is needed because all_of is true for an empty range.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
    });
}

// Whether the answer to a database query lists at least one page.
bool ListsAPage(const std::string& answer) {
    // An answer that is not an object with a results array counts as listing nothing, so SendKept
    // goes on to send the page.
    auto document = ParseBoundedJsonOrDiscarded(answer);
    if (!document.is_object()) return false;
    auto results = document.find("results");
    return results != document.end() && results->is_array() && !results->empty();
}

} // namespace

// Returns while the request is still under way, so callers must poll IsDone before they read the
// result. The path is joined to the base address as it stands and has to bring its own leading
// slash.
std::shared_ptr<WebRequest> ZephtideFeedbackManager::SendToNotion(const std::string& path, std::string body) const {
    WebRequestDescription post;
    post.Method = "POST";
    post.Url = notionApiBaseAddress + path;
    post.Headers = {{"Content-Type", "application/json"}, {"Notion-Version", NotionVersion}};
    post.BearerToken = notionToken;
    post.Body = std::move(body);
    post.TimeoutSeconds = requestTimeoutSeconds;
    return WebRequest::Send(std::move(post));
}

void ZephtideFeedbackManager::OnAwake() {
    prompt.Reset(GetGameObject().GetComponentInChildren<ZephtideFeedbackPrompt>(IncludeInactive::Yes));
    const auto& secrets = KitSettings::Section(SecretsSection);
    if (auto token = secrets.find("notionToken"); token != secrets.end() && token->is_string())
        notionToken = token->get<std::string>();
    // The outbox is loaded before the check for kept pages below, which is what resumes an earlier
    // run's unsent feedback.
    outbox = std::make_unique<FeedbackOutbox>(Engine::Current().DataDirectory() / KeptFileName);
    outbox->Load();
    StartRoutine(GetCountry());
    if (!outbox->Empty()) SendWhenIdle();
}

void ZephtideFeedbackManager::Show() {
    if (!prompt) {
        Error("no feedback form below the manager");
        return;
    }
    prompt->Show([this](const std::string& feedback) { Create(feedback); });
}

Routine ZephtideFeedbackManager::GetCountry() {
    if (publicIpServiceAddress.empty() || geolocationServiceAddress.empty()) {
        Log("Country lookup off: no service addresses in the kit settings");
        co_return;
    }
    auto ip = Get(publicIpServiceAddress, requestTimeoutSeconds);
    while (!ip->IsDone()) co_await NextFrame{};
    // The echo's answer goes into the next address, so only an address is let through.
    std::optional<std::string> address =
        ip->Result() == WebRequestResult::Success ? ParseIpAddress(ip->Text()) : std::nullopt;
    // Without an address the second lookup is not made and the country stays unset, which Create
    // files as an empty text.
    if (!address) {
        Warning(fmt::format("Country lookup: no public address ({})",
                            ip->Result() == WebRequestResult::Success ? "answer is not an address" : ip->Error()));
        co_return;
    }
    auto location = Get(geolocationServiceAddress + "/" + *address + "/json/", requestTimeoutSeconds);
    while (!location->IsDone()) co_await NextFrame{};
    if (location->Result() != WebRequestResult::Success) {
        Warning(fmt::format("Country lookup: {}", location->Error()));
        co_return;
    }
    country = ParseCountryName(location->Text());
}

void ZephtideFeedbackManager::Create(const std::string& feedback) {
    // Dates are taken in UTC, so pages from players in different time zones sort on one scale.
    const CalendarTime now = UtcCalendar(WallClock::Now());
    FeedbackPageFields fields;
    fields.DatabaseId = notionDatabaseId;
    fields.ApplicationIdentifier = Application::Identifier();
    fields.Date = SortableDate(now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
    fields.Version = Application::Version();
    fields.Device = Application::DeviceModel();
    fields.OperatingSystem = Application::OperatingSystem();
    fields.Country = country.value_or("");
    fields.Feedback = feedback;
    // On disk before anything is sent, so that a crash or a failed request loses nothing.
    for (nlohmann::ordered_json& page : FeedbackPageDocuments(fields, NewUniqueIdentifier))
        outbox->Append(std::move(page));
    // If a send is already running, the call does nothing and the running loop reaches the new
    // pages, since it tests the outbox again after each one.
    SendWhenIdle();
}

void ZephtideFeedbackManager::SendWhenIdle() {
    // SendKept reads the front page, waits over many frames and then pops the front. Two of them
    // at once could send the same page twice and pop one that was never sent.
    if (sending.IsRunning()) return;
    sending = StartRoutine(SendKept());
}

bool ZephtideFeedbackManager::NotionConfigured() const {
    return !notionApiBaseAddress.empty() && !notionToken.empty() && !notionDatabaseId.empty();
}

Routine ZephtideFeedbackManager::SendKept() {
    // Checked before the outbox is touched, so missing settings cost no page.
    if (!NotionConfigured()) {
        Warning("Feedback kept for later: the Notion address, token or database is not in the kit settings");
        co_return;
    }
    // Each pass ends in one of three ways: the front page is popped, the same page is tried again
    // after a pause, or the routine ends with the page still kept.
    while (!outbox->Empty()) {
        // A page sent before whose answer was never read may be in the database already.
        if (outbox->FrontMayBeFiled()) {
            // Has three states: true when the page was found, false when the query found none, and
            // empty when the database could not be asked. Only true skips the send below.
            std::optional<bool> filed;
            if (!IsDatabaseId(notionDatabaseId)) {
                Error("Feedback sent again: the database id in the kit settings is not an id, so it cannot be asked");
            } else {
                nlohmann::ordered_json filter = nlohmann::ordered_json::object();
                filter["filter"]["property"] = FeedbackIdProperty;
                filter["filter"]["rich_text"]["equals"] = FeedbackPageId(outbox->Front());
                filter["page_size"] = 1;
                auto query = SendToNotion("/v1/databases/" + notionDatabaseId + "/query", filter.dump());
                while (!query->IsDone()) co_await NextFrame{};
                if (query->Result() == WebRequestResult::Success) {
                    filed = ListsAPage(query->Text());
                } else if (query->ResponseCode() == 429) {
                    // The page is still at the front and still marked, so the next pass puts the
                    // same question again.
                    co_await RealSeconds{RetryAfterSeconds(*query)};
                    continue;
                } else if (MayPass(*query)) {
                    Warning(fmt::format("Feedback kept for the next start: {}", query->Error()));
                    co_return;
                } else {
                    Warning(fmt::format("Feedback sent again: the database could not be asked for it ({})",
                                        query->Error()));
                }
            }
            if (filed == true) {
                Log("Feedback already filed by an earlier send");
                outbox->PopFront();
                continue;
            }
        }
        // Works on a copy, so the new database id goes out with the request without changing the
        // kept page.
        nlohmann::ordered_json page = outbox->Front();
        // Pages kept by an earlier run go to the database of this one.
        page["parent"]["database_id"] = notionDatabaseId;
        // Marked before the request leaves: if the answer is never read, the mark is what makes a
        // later try look the page up by its id instead of filing it blindly.
        outbox->MarkFrontSent();
        // The replace handler writes U+FFFD for bytes that are not valid UTF-8. The default
        // handler would throw on them, and player text may hold anything.
        auto request =
            SendToNotion("/v1/pages", page.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        while (!request->IsDone()) co_await NextFrame{};
        Log(fmt::format("New feedback : {}", WebRequestResultName(request->Result())));

        if (request->Result() == WebRequestResult::Success) {
            outbox->PopFront();
            continue;
        }
        if (request->ResponseCode() == 429) {
            co_await RealSeconds{RetryAfterSeconds(*request)};
            continue;
        }
        // Ends the whole routine, so the pages behind this one wait too. Besides the next start,
        // another call to Create also sets the sending going again.
        if (MayPass(*request)) {
            Warning(fmt::format("Feedback kept for the next start: {}", request->Error()));
            co_return;
        }
        Error(fmt::format("Feedback refused and dropped: {}", request->Error()));
        // Popping a refused page lets the loop reach those behind it, which it would otherwise
        // block.
        outbox->PopFront();
    }
}

void ZephtideFeedbackManager::EraseKeptFeedback() {
    if (ZephtideFeedbackManager* manager = Instance(); manager && manager->outbox) {
        // The routine is stopped first, because it could wake from a wait and pop from an outbox
        // that has just been emptied. With no manager, or one not yet awake, a temporary outbox on
        // the same path erases the file instead.
        manager->StopRoutine(manager->sending);
        manager->outbox->Erase();
        return;
    }
    FeedbackOutbox(Engine::Current().DataDirectory() / KeptFileName).Erase();
}

void ZephtideFeedbackManager::VisitFields(FieldVisitor& visitor) {
    Singleton::VisitFields(visitor);
    visitor.Field("notionApiBaseAddress", notionApiBaseAddress);
    visitor.Field("notionDatabaseId", notionDatabaseId);
    visitor.Field("publicIpServiceAddress", publicIpServiceAddress);
    visitor.Field("geolocationServiceAddress", geolocationServiceAddress);
    visitor.Field("requestTimeoutSeconds", requestTimeoutSeconds);
}

void ZephtideFeedbackManager::VisitState(StateVisitor& visitor) const {
    visitor.State("country", country.value_or(""));
    visitor.State("kept", KeptCount());
    visitor.State("sending", sending.IsRunning());
}

} // namespace hog
