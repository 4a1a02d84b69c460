/*
 * Runs HTTP requests through the browser's fetch, with the JavaScript and C++ sides joined by a
 * number per request. Begin starts a fetch, whose promise callbacks fill an entry in
 * Module.hogFetches and mark it done. Step polls that flag each frame, and Finish copies the
 * pieces into the WebRequest. Every entry has to be forgotten once its transfer ends, as the page
 * would otherwise keep the answer.
 */
#include "platform/web/WebRequest.h"

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

#include <emscripten.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

// The web page's transfers: the browser's fetch, polled once a frame. The page keeps each
// answer until the frame step takes it.
// JavaScript: clang-format would lay it out as C++ and change its tokens.
// clang-format off
EM_JS(void, HogFetchStart, (int id, const char* method, const char* url, const char* headers, const char* body), {
    var fetches = Module.hogFetches || (Module.hogFetches = {});
    var entry = {done : false, controller : new AbortController()};
    fetches[id] = entry;
    var init = {method : UTF8ToString(method), headers : JSON.parse(UTF8ToString(headers)), redirect : "error",
                signal : entry.controller.signal};
    if (init.method != "GET" && init.method != "HEAD") init.body = UTF8ToString(body);
    fetch(UTF8ToString(url), init)
        .then(function(response) {
            // Flattened to "name: value" lines so that the headers cross into C++ as one string,
            // which Finish splits again.
            var lines = [];
            response.headers.forEach(function(value, name) { lines.push(name + ": " + value); });
            // Status and headers are stored before the body is read, so a failure while reading it
            // leaves a status beside the error.
            entry.status = response.status;
            entry.headers = lines.join("\n");
            return response.text();
        })
        .then(function(text) {
            entry.body = text;
            entry.done = true;
        })
        .catch(function(error) {
            // An aborted fetch ends here too, but only after HogFetchForget has taken the entry
            // out of the map, so the frame step does not see this error.
            entry.error = String(error);
            entry.done = true;
        });
});
EM_JS(int, HogFetchDone, (int id), { return Module.hogFetches[id].done ? 1 : 0; });
// No status is stored until an answer arrives, and 0 stands for that.
EM_JS(int, HogFetchStatus, (int id), { return Module.hogFetches[id].status || 0; });
// Piece 0 is the body, 1 the headers, 2 the error; a length in bytes of UTF-8.
EM_JS(int, HogFetchLength, (int id, int piece), {
    var entry = Module.hogFetches[id];
    var text = [ entry.body, entry.headers, entry.error ][piece];
    return text == undefined ? -1 : lengthBytesUTF8(text);
});
// The extra byte is for the terminating zero, which stringToUTF8 counts within its limit. The
// target needs room for bytes + 1.
EM_JS(void, HogFetchCopy, (int id, int piece, char* into, int bytes), {
    var entry = Module.hogFetches[id];
    stringToUTF8([ entry.body, entry.headers, entry.error ][piece], into, bytes + 1);
});
// The id is invalid afterwards, because the other functions look the entry up without checking
// that it exists.
EM_JS(void, HogFetchForget, (int id, int abort), {
    var entry = Module.hogFetches[id];
    if (abort && !entry.done) entry.controller.abort();
    delete Module.hogFetches[id];
});
// clang-format on

namespace hog {
namespace {

// Keeps a missing piece (nullopt) apart from an empty one. For a two-byte "é" the buffer has 3
// bytes, the last for the zero that the copy writes, and is then cut back to 2.
std::optional<std::string> FetchPiece(int id, int piece) {
    int bytes = HogFetchLength(id, piece);
    if (bytes < 0) return std::nullopt;
    std::string text(static_cast<size_t>(bytes) + 1, '\0');
    HogFetchCopy(id, piece, text.data(), bytes);
    text.resize(static_cast<size_t>(bytes));
    return text;
}

} // namespace

struct WebRequest::State {
    struct Transfer {
        std::shared_ptr<WebRequest> Request;
        int Id = 0;
        double Deadline = 0;
        size_t MaxResponseBytes = 0;
    };

    State() {
        engine = &Engine::Current();
        stepId = engine->AddFrameStep(FramePhase::AfterRoutines, [this] { Step(); });
    }
    ~State() {
        // The step captures this and must not run again. The fetches still open are then aborted,
        // not left running in the page.
        engine->RemoveFrameStep(stepId);
        for (auto& transfer : transfers) HogFetchForget(transfer.Id, 1);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void Begin(const std::shared_ptr<WebRequest>& request, const WebRequestDescription& description) {
        nlohmann::json headers = nlohmann::json::object();
        // A JSON object has one value per key, so a name given twice in the same spelling keeps
        // its last value, and a bearer token replaces an "Authorization" entry.
        for (auto& [name, value] : description.Headers) headers[name] = value;
        if (!description.BearerToken.empty()) headers["Authorization"] = "Bearer " + description.BearerToken;
        Transfer transfer{request, nextId++, Time::RealTimeSinceStart() + description.TimeoutSeconds,
                          description.MaxResponseBytes};
        // The strings need to last only for this call, since the JavaScript side decodes them
        // before it returns.
        HogFetchStart(transfer.Id, description.Method.c_str(), description.Url.c_str(), headers.dump().c_str(),
                      description.Body.c_str());
        transfers.push_back(std::move(transfer));
    }

    void Step() {
        double now = Time::RealTimeSinceStart();
        std::erase_if(transfers, [&](Transfer& transfer) {
            // Asked before the deadline, so an answer that is complete by this frame wins over a
            // time-out reached in the same frame.
            if (HogFetchDone(transfer.Id)) {
                Finish(transfer);
                HogFetchForget(transfer.Id, 0);
                return true;
            }
            if (now < transfer.Deadline) return false;
            WebRequest& request = *transfer.Request;
            request.result = WebRequestResult::ConnectionError;
            request.timedOut = true;
            request.error = fmt::format("{}: no complete answer before the time-out", request.url);
            HogFetchForget(transfer.Id, 1);
            return true;
        });
    }

    static void Finish(Transfer& transfer) {
        WebRequest& request = *transfer.Request;
        request.responseCode = HogFetchStatus(transfer.Id);
        // The error piece exists only when the fetch was rejected, which includes redirects
        // because of the "error" mode, so its presence decides the outcome before the body is
        // considered.
        if (auto error = FetchPiece(transfer.Id, 2)) {
            request.result = WebRequestResult::ConnectionError;
            request.error = fmt::format("{}: {}", request.url, *error);
            return;
        }
        std::string body = FetchPiece(transfer.Id, 0).value_or("");
        // The length is known only once the browser has read the whole body. Neither text nor
        // headers are handed over when it is too long.
        if (body.size() > transfer.MaxResponseBytes) {
            request.result = WebRequestResult::DataProcessingError;
            request.error = fmt::format("{}: answer longer than {} bytes", request.url, transfer.MaxResponseBytes);
            return;
        }
        request.text = std::move(body);
        std::string headers = FetchPiece(transfer.Id, 1).value_or("");
        for (size_t start = 0; start < headers.size();) {
            // The last line has no line break, so find gives npos and min turns it into the end of
            // the text. For "a: 1\nb: 2" the lines end at 4 and 9, and start then becomes 10,
            // which ends the loop.
            size_t end = std::min(headers.find('\n', start), headers.size());
            std::string_view line(headers.data() + start, end - start);
            // Splits at the first ": ", so a value may itself contain one.
            if (size_t colon = line.find(": "); colon != std::string_view::npos)
                request.responseHeaders.emplace_back(line.substr(0, colon), line.substr(colon + 2));
            start = end + 1;
        }
        // A redirect is not followed, so only a 2xx answer is the one asked for.
        if (request.responseCode < 200 || request.responseCode >= 300) {
            request.result = WebRequestResult::ProtocolError;
            request.error = fmt::format("{}: HTTP status {}", request.url, request.responseCode);
        } else {
            request.result = WebRequestResult::Success;
        }
    }

    Engine* engine = nullptr;
    int stepId = 0;
    int nextId = 1;
    std::vector<Transfer> transfers;
};

void WebRequest::Begin(const std::shared_ptr<WebRequest>& request, WebRequestDescription& description, bool) {
    Engine::Current().Statics<State>().Begin(request, description);
}

// The browser gives a page no way to wait for network activity.
void WebRequest::WaitForActivity(std::chrono::milliseconds) {}

// Includes fetches that are already done but not yet collected by Step.
size_t WebRequest::RunningCount() { return Engine::Current().Statics<State>().transfers.size(); }

} // namespace hog
