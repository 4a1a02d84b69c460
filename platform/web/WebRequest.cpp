/*
 * Checks a request before anything is sent and looks up headers in its answer. Send returns a
 * request object in either case: one that fails a check is already done, with a ConnectionError
 * and a reason, and one that passes goes to the transfer code through Begin and finishes in a
 * later frame.
 */
#include "platform/web/WebRequest.h"

#include "platform/web/WebAddress.h"

#include <fmt/format.h>

#include <cmath>

#include <algorithm>
#include <cctype>

namespace hog {
namespace {

// A line break inside a header would end its line early and turn the rest into a header of its
// own.
bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The four-iterator form of equal also compares lengths, so "Date" does not match "Date-X". The
// casts keep negative char values out of tolower, where they are undefined.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view WebRequestResultName(WebRequestResult result) {
    switch (result) {
    case WebRequestResult::InProgress: return "InProgress";
    case WebRequestResult::Success: return "Success";
    case WebRequestResult::ConnectionError: return "ConnectionError";
    case WebRequestResult::ProtocolError: return "ProtocolError";
    case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return "InProgress";
}

std::shared_ptr<WebRequest> WebRequest::Send(WebRequestDescription description) {
    auto request = std::make_shared<WebRequest>();
    request->url = description.Url;
    // Begin is not reached after a refusal, so no transfer exists and the caller sees IsDone at
    // once.
    auto refuse = [&](std::string reason) {
        request->result = WebRequestResult::ConnectionError;
        request->error = std::move(reason);
        return request;
    };
    WebAddressCheck address = CheckWebAddress(description.Url);
    if (!address.Refusal.empty()) return refuse(address.Refusal);
    // The reason names the header but leaves out its value, and the name too if it would break the
    // log line.
    for (auto& [name, value] : description.Headers)
        if (name.empty() || HoldsLineBreak(name) || HoldsLineBreak(value) || name.find(':') != std::string::npos)
            return refuse(
                fmt::format("{}: header \"{}\" is malformed", description.Url, HoldsLineBreak(name) ? "" : name));
    if (HoldsLineBreak(description.BearerToken) || HoldsLineBreak(description.Method) || description.Method.empty())
        return refuse(fmt::format("{}: the method or the token holds a line break", description.Url));
    // A time-out that is never reached, or reached before the request is sent, is a mistake.
    if (!(description.TimeoutSeconds > 0) || !std::isfinite(description.TimeoutSeconds))
        return refuse(fmt::format("{}: time-out {} is not a positive number of seconds", description.Url,
                                  description.TimeoutSeconds));
    Begin(request, description, address.Loopback);
    return request;
}

// Returns a copy of the first match when a header came more than once, and nullopt when there is
// none.
std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    for (auto& [key, value] : responseHeaders)
        if (SameName(key, name)) return value;
    return std::nullopt;
}

} // namespace hog
