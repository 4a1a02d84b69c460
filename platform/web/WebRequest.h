#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hog {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// "Success", "ConnectionError", "ProtocolError", "DataProcessingError" or "InProgress".
std::string_view WebRequestResultName(WebRequestResult result);

// What to send. Start from the defaults and change what differs:
//   WebRequestDescription get; get.Url = address;
struct WebRequestDescription {
    std::string Method = "GET";
    // Must be https, or http to a loopback address (127.0.0.0/8, ::1, localhost).
    std::string Url;
    // Names and values may not hold line breaks; such a request is refused.
    std::vector<std::pair<std::string, std::string>> Headers;
    // Sent as "Authorization: Bearer <token>" and nowhere else; empty sends no such header.
    std::string BearerToken;
    std::string Body;
    // From sending to the last byte of the answer, in the engine's real time.
    float TimeoutSeconds = 30;
    // A longer answer body fails as a data-processing error.
    size_t MaxResponseBytes = 1 << 20;
};

// One request in flight. The engine steps every request once a frame without blocking
// the frame; the caller polls IsDone, typically from a routine.
class WebRequest {
public:
    // Refused requests (bad address, bad header) come back done, as connection errors.
    static std::shared_ptr<WebRequest> Send(WebRequestDescription description);

    bool IsDone() const { return result != WebRequestResult::InProgress; }
    WebRequestResult Result() const { return result; }
    // The answer's HTTP status; 0 while there is none.
    long ResponseCode() const { return responseCode; }
    const std::string& Text() const { return text; }
    // The answer's header of that name (any case), as sent.
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    // Why the request failed, fit for a log line: it never holds the token or a header.
    const std::string& Error() const { return error; }
    const std::string& Url() const { return url; }
    // True when the request ended without any answer because its time ran out.
    bool TimedOut() const { return timedOut; }

    // Blocks up to the given time until a running request of this engine has network
    // activity; for hosts that have nothing else to do between frames, such as tests.
    static void WaitForActivity(std::chrono::milliseconds longest);
    static size_t RunningCount();

    // The engine's per-run transfers behind the static view.
    struct State;

private:
    friend struct State;
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string text;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::string error;
    std::string url;
    bool timedOut = false;
};

} // namespace hog
