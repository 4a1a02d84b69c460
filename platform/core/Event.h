#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace hog {

// A multicast notification: handlers run in the order they were added; raising one
// without handlers does nothing. Handlers added or removed while it is raised take
// effect from the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        int id = nextId++;
        handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(handlers, [id](const Entry& e) { return e.Id == id; });
    }
    bool HasHandlers() const { return !handlers.empty(); }

    void Raise(Args... args) const {
        auto snapshot = handlers;
        for (auto& entry : snapshot) entry.Call(args...);
    }

private:
    struct Entry {
        int Id;
        Handler Call;
    };
    std::vector<Entry> handlers;
    int nextId = 1;
};

} // namespace hog
