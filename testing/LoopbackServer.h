#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hog::test {

// An HTTP server on 127.0.0.1 that plays an outside service: the test gives it handlers,
// it records every request it gets, and it can hold its answers back to play a slow one.
class LoopbackServer {
public:
    struct Received {
        std::string Method;
        std::string Path;
        std::string Body;
        httplib::Headers Headers;
        std::string Header(const std::string& name) const {
            auto it = Headers.find(name);
            return it == Headers.end() ? std::string() : it->second;
        }
        size_t HeaderCount(const std::string& name) const { return Headers.count(name); }
    };

    LoopbackServer() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() only takes effect once the accept loop runs.
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        Release();
        server.stop();
        thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    // Answers requests of this method ("GET", "POST") and path; each is recorded first.
    void On(const std::string& method, const std::string& path, Handler handler) {
        auto wrapped = [this, handler = std::move(handler)](const httplib::Request& request,
                                                            httplib::Response& response) {
            {
                std::unique_lock lock(mutex);
                received.push_back({request.method, request.path, request.body, request.headers});
                changed.wait(lock, [this] { return !holding; });
            }
            handler(request, response);
        };
        if (method == "GET")
            server.Get(path, wrapped);
        else
            server.Post(path, wrapped);
    }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int Port() const { return port; }

    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex);
        return received;
    }
    // Answers wait until Release; the requests are still recorded when they arrive.
    void Hold() {
        std::lock_guard lock(mutex);
        holding = true;
    }
    void Release() {
        std::lock_guard lock(mutex);
        holding = false;
        changed.notify_all();
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Received> received;
    bool holding = false;
};

} // namespace hog::test
