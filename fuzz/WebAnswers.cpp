// Web answers as the kit's requests receive them: a server on 127.0.0.1 sends the input as
// the raw answer (status line, headers, body) to a request made the way the kit makes
// them, and the answer is read the way the kit reads it.
#include "FuzzWorld.h"
#include "kit/services/CountryLookup.h"
#include "platform/web/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>

namespace {

constexpr size_t MaxAnswerBytes = 64 * 1024;

// A listening socket on a free loopback port, for the whole run.
struct Listener {
    int socket = -1;
    int port = 0;
    Listener() {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(socket, 4) != 0 ||
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port = ntohs(address.sin_port);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hog::fuzz::RunningWorld();
    hog::Engine& engine = hog::Engine::Current();
    static Listener listener;
    hog::WebRequestDescription get;
    get.Url = "http://127.0.0.1:" + std::to_string(listener.port) + "/json/";
    get.TimeoutSeconds = 5;
    get.MaxResponseBytes = MaxAnswerBytes;
    auto request = hog::WebRequest::Send(std::move(get));
    const int connection = accept(listener.socket, nullptr, nullptr);
    if (connection < 0) std::abort();
    for (size_t sent = 0; sent < size;) {
        const ssize_t wrote = send(connection, data + sent, size - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<size_t>(wrote);
    }
    shutdown(connection, SHUT_WR);
    while (!request->IsDone()) {
        hog::WebRequest::WaitForActivity(std::chrono::milliseconds(10));
        engine.StepFrames(1, 1.0 / 60);
    }
    close(connection);

    if (request->Text().size() > MaxAnswerBytes) __builtin_trap();
    if (request->Result() == hog::WebRequestResult::Success && request->ResponseCode() >= 400) __builtin_trap();
    hog::ParseIpAddress(request->Text());
    hog::ParseCountryName(request->Text());
    if (auto retry = request->ResponseHeader("Retry-After")) {
        int seconds = 0;
        std::from_chars(retry->data(), retry->data() + retry->size(), seconds);
    }
    return 0;
}
