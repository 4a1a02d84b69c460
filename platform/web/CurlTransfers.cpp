/*
 * Drives HTTP requests through libcurl: Begin turns a description into an easy handle and adds it
 * to one shared multi handle, and Step moves the bytes, collects finished transfers and ends
 * overdue ones. While libcurl runs, its callbacks write body and headers straight into the
 * WebRequest that the caller polls. The result leaves InProgress only in Finish or in the deadline
 * pass of Step, after which the transfer is released and dropped from the list. Until then the
 * transfer shares ownership of the request, so a caller may let go of its own pointer early.
 */
#include "platform/web/WebRequest.h"

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>

// The desktop's transfers: libcurl's multi interface, stepped once a frame.
namespace hog {
namespace {

// libcurl's global set-up belongs to the process, while State may be constructed more than once,
// hence the flag. It has to run before the first multi or easy handle is made.
void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Returns a view into the argument, whose characters must outlive the result. Line ends are cut
// only at the back: " text/html\r\n" becomes "text/html".
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

} // namespace

struct WebRequest::State {
    // Held by pointer because libcurl keeps raw addresses into it, as callback data and as the
    // error buffer. Those must stay put while the vector grows or closes a gap.
    struct Transfer {
        std::shared_ptr<WebRequest> Request;
        CURL* Easy = nullptr;
        curl_slist* Headers = nullptr;
        double Deadline = 0;
        size_t MaxResponseBytes = 0;
        bool Overflowed = false;
        char ErrorText[CURL_ERROR_SIZE] = {};
    };

    State() {
        InitializeCurlOnce();
        multi = curl_multi_init();
        engine = &Engine::Current();
        stepId = engine->AddFrameStep(FramePhase::AfterRoutines, [this] { Step(); });
    }
    ~State() {
        // The frame step captures this, so it goes first. The easy handles must then leave the
        // multi handle before that is cleaned up.
        engine->RemoveFrameStep(stepId);
        for (auto& transfer : transfers) Release(*transfer);
        curl_multi_cleanup(multi);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Adds one piece of the body, or stops the transfer once the total would pass the limit. With
    // a limit of 1000, 900 bytes held and 100 more are accepted, but 101 more set Overflowed.
    // Returning less than was offered makes libcurl end the transfer with an error, which Finish
    // tells apart by that flag.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        size_t bytes = size * count;
        std::string& text = transfer.Request->text;
        if (text.size() + bytes > transfer.MaxResponseBytes) {
            transfer.Overflowed = true;
            return 0;
        }
        text.append(data, bytes);
        return bytes;
    }

    // Called with one header line at a time, line end included. The blank line that closes the
    // headers has no colon and adds nothing, but its byte count must still be returned or libcurl
    // would fail the transfer.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        size_t bytes = size * count;
        std::string_view line(data, bytes);
        auto& headers = transfer.Request->responseHeaders;
        // A new status line (after an interim answer) starts a new set of headers.
        if (line.starts_with("HTTP/")) headers.clear();
        size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            headers.emplace_back(std::string(Trimmed(line.substr(0, colon))),
                                 std::string(Trimmed(line.substr(colon + 1))));
        return bytes;
    }

    void Begin(const std::shared_ptr<WebRequest>& request, WebRequestDescription& description, bool loopback) {
        auto transfer = std::make_unique<Transfer>();
        transfer->Request = request;
        // An absolute moment: a request sent at 100 s with a time-out of 30 is overdue from 130 s
        // on.
        transfer->Deadline = Time::RealTimeSinceStart() + description.TimeoutSeconds;
        transfer->MaxResponseBytes = description.MaxResponseBytes;
        CURL* easy = curl_easy_init();
        transfer->Easy = easy;

        curl_easy_setopt(easy, CURLOPT_URL, description.Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect could lead a secure request to a plain or unexpected address.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "hog/" HOG_VERSION);
        if (loopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &State::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &State::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());

        if (description.Method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            if (description.Method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, description.Method.c_str());
            // The size must be set before COPYPOSTFIELDS, which uses it to know how much to copy;
            // otherwise the body would be measured up to its first zero byte. The copy matters
            // because the description does not outlive Send, whereas the transfer does.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(description.Body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, description.Body.c_str());
        }

        for (auto& [name, value] : description.Headers)
            transfer->Headers = curl_slist_append(transfer->Headers, (name + ": " + value).c_str());
        if (!description.BearerToken.empty())
            transfer->Headers =
                curl_slist_append(transfer->Headers, ("Authorization: Bearer " + description.BearerToken).c_str());
        // The body goes at once rather than after a round trip of waiting for leave.
        transfer->Headers = curl_slist_append(transfer->Headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->Headers);

        curl_multi_add_handle(multi, easy);
        transfers.push_back(std::move(transfer));
        // Let the transfer start now rather than a frame later.
        int running = 0;
        // Even a transfer that ends within this call stays InProgress for now: its message waits
        // in the multi handle until Step reads it.
        curl_multi_perform(multi, &running);
    }

    void Step() {
        if (transfers.empty()) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        int waiting = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(transfers.begin(), transfers.end(),
                                   [&](const auto& t) { return t->Easy == message->easy_handle; });
            if (it == transfers.end()) continue;
            // Finish needs the easy handle for the status and the message for the result code.
            // Release ends the life of both, so it comes second.
            Finish(**it, message->data.result);
            Release(**it);
            transfers.erase(it);
        }
        // Checked after the finished transfers were taken out, so an answer that completed by this
        // frame counts even if its deadline has just passed.
        double now = Time::RealTimeSinceStart();
        std::erase_if(transfers, [&](const std::unique_ptr<Transfer>& transfer) {
            if (now < transfer->Deadline) return false;
            WebRequest& request = *transfer->Request;
            request.result = WebRequestResult::ConnectionError;
            request.timedOut = true;
            request.responseCode = 0;
            request.error = fmt::format("{}: no complete answer before the time-out", request.url);
            Release(*transfer);
            return true;
        });
    }

    void Finish(Transfer& transfer, CURLcode code) {
        WebRequest& request = *transfer.Request;
        if (code != CURLE_OK) {
            std::string reason = transfer.ErrorText[0] ? transfer.ErrorText : curl_easy_strerror(code);
            if (transfer.Overflowed) {
                request.result = WebRequestResult::DataProcessingError;
                request.error = fmt::format("{}: answer longer than {} bytes", request.url, transfer.MaxResponseBytes);
            } else {
                request.result = WebRequestResult::ConnectionError;
                request.error = fmt::format("{}: {}", request.url, reason);
            }
            // The status line may have come before the failure, so an answer that was too long can
            // still report 200. It stays 0 when no status was received.
            long status = 0;
            curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
            request.responseCode = status;
            return;
        }
        long status = 0;
        curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
        request.responseCode = status;
        // A redirect is not followed, so only a 2xx answer is the one asked for.
        if (status < 200 || status >= 300) {
            request.result = WebRequestResult::ProtocolError;
            request.error = fmt::format("{}: HTTP status {}", request.url, status);
        } else {
            request.result = WebRequestResult::Success;
        }
    }

    void Release(Transfer& transfer) {
        // An easy handle must leave the multi handle before its own clean-up. The header list is
        // freed last, since libcurl refers to it without copying it.
        curl_multi_remove_handle(multi, transfer.Easy);
        curl_easy_cleanup(transfer.Easy);
        curl_slist_free_all(transfer.Headers);
        transfer.Easy = nullptr;
        transfer.Headers = nullptr;
    }

    Engine* engine = nullptr;
    int stepId = 0;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

void WebRequest::Begin(const std::shared_ptr<WebRequest>& request, WebRequestDescription& description, bool loopback) {
    Engine::Current().Statics<State>().Begin(request, description, loopback);
}

void WebRequest::WaitForActivity(std::chrono::milliseconds longest) {
    State& state = Engine::Current().Statics<State>();
    // With nothing to watch, the poll below would sleep for the whole time given.
    if (state.transfers.empty()) return;
    curl_multi_poll(state.multi, nullptr, 0, static_cast<int>(longest.count()), nullptr);
}

// A transfer counts until Step has removed it, even when its last byte is already in.
size_t WebRequest::RunningCount() { return Engine::Current().Statics<State>().transfers.size(); }

} // namespace hog
