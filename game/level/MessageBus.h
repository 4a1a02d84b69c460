#pragma once

#include "game/level/TypeName.h"
#include "platform/base/TypeId.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hog {

template <class T>
class IMessageBusSubscription {
public:
    virtual ~IMessageBusSubscription() = default;
    virtual const std::function<void(T)>& ActionHandler() const = 0;
};

template <class T>
class Subscription final : public IMessageBusSubscription<T> {
public:
    explicit Subscription(std::function<void(T)> handler) : actionHandler(std::move(handler)) {}
    const std::function<void(T)>& ActionHandler() const override { return actionHandler; }

private:
    std::function<void(T)> actionHandler;
};

// Names a subscription so that it can be taken back.
using SubscriptionId = uint64_t;

// One level's typed publish/subscribe channel. Handlers of a type run synchronously in
// subscription order; a handler that throws stops the walk and the error reaches the
// publisher. Keyed by a per-type index, so publishing is a loop over one list.
class MessageBus {
public:
    bool DebugMessages = false;

    template <class T>
    SubscriptionId Subscribe(std::function<void(T)> handler) {
        auto& list = ListFor<T>();
        SubscriptionId id = nextId++;
        list.Entries.push_back({id, std::make_unique<Subscription<T>>(std::move(handler))});
        return id;
    }

    template <class T>
    void Publish(T message) {
        if (DebugMessages) Log::Info(SimpleTypeName<T>());
        size_t index = TypeIndex<T>();
        if (index >= subscribers.size() || !subscribers[index]) return;
        auto& list = static_cast<TypedList<T>&>(*subscribers[index]);
        // Entries removed during the walk stay alive until it ends, so the handler that
        // is running, and those after it, are never destroyed under it.
        WalkGuard<T> walk(list);
        // Subscriptions made while delivering are not part of this walk.
        size_t count = list.Entries.size();
        for (size_t i = 0; i < count; ++i) list.Entries[i].Handler->ActionHandler()(message);
    }

    // Whether a handler for T would run if T were published now; removals held back by a
    // delivery under way still count until it ends.
    template <class T>
    bool HasSubscribers() const {
        size_t index = TypeIndex<T>();
        return index < subscribers.size() && subscribers[index] &&
               !static_cast<const TypedList<T>&>(*subscribers[index]).Entries.empty();
    }

    // Removes the subscription; unknown ids are ignored. During a delivery of T the
    // removal takes effect once that delivery has ended.
    template <class T>
    void UnSubscribe(SubscriptionId id) {
        size_t index = TypeIndex<T>();
        if (index >= subscribers.size() || !subscribers[index]) return;
        auto& list = static_cast<TypedList<T>&>(*subscribers[index]);
        if (list.Walks > 0)
            list.PendingRemovals.push_back(id);
        else
            list.Remove(id);
    }

private:
    struct AnyList {
        virtual ~AnyList() = default;
    };
    template <class T>
    struct TypedList final : AnyList {
        struct Entry {
            SubscriptionId Id;
            std::unique_ptr<IMessageBusSubscription<T>> Handler;
        };
        std::vector<Entry> Entries;
        // Deliveries under way (nested ones count) and the removals they hold back.
        int Walks = 0;
        std::vector<SubscriptionId> PendingRemovals;

        void Remove(SubscriptionId id) {
            std::erase_if(Entries, [id](const Entry& e) { return e.Id == id; });
        }
    };

    template <class T>
    class WalkGuard {
    public:
        explicit WalkGuard(TypedList<T>& walked) : list(walked) { ++list.Walks; }
        ~WalkGuard() {
            if (--list.Walks > 0) return;
            std::vector<SubscriptionId> removals = std::move(list.PendingRemovals);
            list.PendingRemovals.clear();
            for (SubscriptionId id : removals) list.Remove(id);
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        TypedList<T>& list;
    };

    template <class T>
    TypedList<T>& ListFor() {
        size_t index = TypeIndex<T>();
        if (subscribers.size() <= index) subscribers.resize(index + 1);
        if (!subscribers[index]) subscribers[index] = std::make_unique<TypedList<T>>();
        return static_cast<TypedList<T>&>(*subscribers[index]);
    }

    std::vector<std::unique_ptr<AnyList>> subscribers;
    SubscriptionId nextId = 1;
};

} // namespace hog
