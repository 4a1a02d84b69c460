/*
 * Checks the rules other code can build on when it talks over a MessageBus: delivery runs at once
 * inside Publish, in the order of subscription, and only to handlers of exactly that message type.
 * The later tests cover changes during a delivery, where a removal waits until the outermost
 * Publish has ended, even if a handler throws.
 */
#include "game/level/GameMessages.h"
#include "game/level/MessageBus.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hog {
namespace {

TEST(MessageBus, HandlersRunInSubscriptionOrderAndDuplicatesRunTwice) {
    MessageBus bus;
    std::vector<std::string> calls;
    // Held in a variable so the very same handler can be subscribed twice. The bus keeps both
    // subscriptions and does not merge them.
    std::function<void(GameMessages::MissedClick)> same = [&](GameMessages::MissedClick) { calls.push_back("same"); };
    bus.Subscribe<GameMessages::MissedClick>([&](GameMessages::MissedClick) { calls.push_back("first"); });
    bus.Subscribe(same);
    bus.Subscribe(same);
    bus.Publish(GameMessages::MissedClick{});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "same", "same"}));
}

TEST(MessageBus, HandlerOfOneTypeNeverSeesAnother) {
    MessageBus bus;
    int minigame = 0, general = 0;
    // Both messages are called ShowTutorial but are different types, so a bus that told them apart
    // by their simple name would mix them up.
    bus.Subscribe<BalloonsMinigameMessages::ShowTutorial>([&](auto) { ++minigame; });
    bus.Subscribe<SingleObjMiniGameMessages::ShowTutorial>([&](auto) { ++general; });
    bus.Publish(BalloonsMinigameMessages::ShowTutorial{});
    EXPECT_EQ(minigame, 1);
    EXPECT_EQ(general, 0);
}

TEST(MessageBus, ThrowingHandlerStopsLaterHandlers) {
    MessageBus bus;
    std::vector<int> calls;
    bus.Subscribe<GameMessages::ForceUpdateUI>([&](auto) { calls.push_back(1); });
    bus.Subscribe<GameMessages::ForceUpdateUI>([&](auto) -> void { throw std::runtime_error("handler failed"); });
    bus.Subscribe<GameMessages::ForceUpdateUI>([&](auto) { calls.push_back(3); });
    // The exception comes out of Publish to the sender, and the third handler is never reached.
    EXPECT_THROW(bus.Publish(GameMessages::ForceUpdateUI{}), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(MessageBus, NestedPublishIsDeliveredCompletelyFirst) {
    MessageBus bus;
    std::vector<std::string> calls;
    bus.Subscribe<GameMessages::HiddenObjectFound>([&](auto) {
        calls.push_back("found:before");
        // Publishes from inside a handler. Both handlers of the inner message run before this call
        // returns, so found:after comes last.
        bus.Publish(GameMessages::LevelCompleted{0});
        calls.push_back("found:after");
    });
    bus.Subscribe<GameMessages::LevelCompleted>([&](auto) { calls.push_back("completed:1"); });
    bus.Subscribe<GameMessages::LevelCompleted>([&](auto) { calls.push_back("completed:2"); });
    bus.Publish(GameMessages::HiddenObjectFound{});
    EXPECT_EQ(calls, (std::vector<std::string>{"found:before", "completed:1", "completed:2", "found:after"}));
}

TEST(MessageBus, EveryHandlerReceivesTheWholeMessage) {
    // A message that owns a callback: one handler must not take it from the next.
    MessageBus bus;
    int rewarded = 0;
    for (int handler = 0; handler < 3; ++handler)
        bus.Subscribe<GameMessages::RvRequest>([](GameMessages::RvRequest m) {
            // The handler takes the message by value. If the bus moved it into the first handler,
            // the second would find an empty callback here and the count would stop at 1.
            ASSERT_TRUE(m.SuccessCallback);
            m.SuccessCallback();
        });
    bus.Publish(GameMessages::RvRequest{[&] { ++rewarded; }});
    EXPECT_EQ(rewarded, 3);
}

TEST(MessageBus, DebugMessagesLogsTheSimpleNameEvenWithoutSubscribers) {
    MessageBus bus;
    LogCapture log;
    bus.Publish(GameMessages::MissedClick{});
    // Logging is off by default, so the first message leaves no entry.
    EXPECT_TRUE(log.Entries().empty());
    bus.DebugMessages = true;
    bus.Publish(GameMessages::HiddenObjectFound{});
    ASSERT_EQ(log.Entries().size(), 1u);
    // Only the name of the message itself is logged, without GameMessages in front.
    EXPECT_EQ(log.Entries()[0].Text, "HiddenObjectFound");
}

TEST(MessageBus, UnSubscribeRemovesOnlyThatSubscription) {
    MessageBus bus;
    int a = 0, b = 0;
    SubscriptionId first = bus.Subscribe<GameMessages::MissedClick>([&](auto) { ++a; });
    bus.Subscribe<GameMessages::MissedClick>([&](auto) { ++b; });
    // The id picks out one subscription; the other handler of the same type stays.
    bus.UnSubscribe<GameMessages::MissedClick>(first);
    bus.Publish(GameMessages::MissedClick{});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(MessageBus, HasSubscribersAnswersPerTypeAndFollowsRemovals) {
    MessageBus bus;
    EXPECT_FALSE(bus.HasSubscribers<GameMessages::LoadNextLevel>()) << "a type never seen";
    bus.Subscribe<GameMessages::MissedClick>([](auto) {});
    EXPECT_FALSE(bus.HasSubscribers<GameMessages::LoadNextLevel>()) << "a handler of another type";
    SubscriptionId id = bus.Subscribe<GameMessages::LoadNextLevel>([](auto) {});
    EXPECT_TRUE(bus.HasSubscribers<GameMessages::LoadNextLevel>());
    bus.UnSubscribe<GameMessages::LoadNextLevel>(id);
    EXPECT_FALSE(bus.HasSubscribers<GameMessages::LoadNextLevel>()) << "its only handler taken back";
}

TEST(MessageBus, RemovalDuringADeliveryTakesEffectAfterIt) {
    MessageBus bus;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the first one captures both ids by reference and
    // reads them only when it runs, after Subscribe has filled them in.
    SubscriptionId self = 0, later = 0;
    // The handler owns state that a premature destruction would free under it.
    auto note = std::make_shared<std::string>("self");
    self = bus.Subscribe<GameMessages::MissedClick>([&, note](auto) {
        // The nested run asks for the same two removals again, so removing an id twice has to be
        // harmless.
        bus.UnSubscribe<GameMessages::MissedClick>(self);
        bus.UnSubscribe<GameMessages::MissedClick>(later);
        // A nested delivery of the same type does not apply the removals either.
        if (calls.empty()) {
            calls.push_back(*note + ":outer");
            bus.Publish(GameMessages::MissedClick{});
        } else {
            calls.push_back(*note + ":nested");
        }
    });
    later = bus.Subscribe<GameMessages::MissedClick>([&](auto) { calls.push_back("later"); });
    bus.Subscribe<GameMessages::MissedClick>([&](auto) { calls.push_back("last"); });
    // Leaves the handler's own copy as the last owner, so destroying the handler early would free
    // the string it still reads.
    note.reset();

    bus.Publish(GameMessages::MissedClick{});
    // The outer self handler starts a nested delivery, which runs self, later and last in full.
    // Then the outer one goes on with later and last, though later was already due for removal.
    EXPECT_EQ(calls, (std::vector<std::string>{"self:outer", "self:nested", "later", "last", "later", "last"}));
    calls.clear();
    bus.Publish(GameMessages::MissedClick{});
    // Both removals have been applied by now, so a new delivery reaches only the last handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
}

TEST(MessageBus, RemovalHeldBackByAThrowingHandlerStillTakesEffect) {
    MessageBus bus;
    int calls = 0;
    SubscriptionId id = 0;
    id = bus.Subscribe<GameMessages::ForceUpdateUI>([&](auto) -> void {
        ++calls;
        bus.UnSubscribe<GameMessages::ForceUpdateUI>(id);
        throw std::runtime_error("handler failed");
    });
    // The removal is still pending when the exception leaves the delivery. If the bus lost it, or
    // still believed a delivery was running, the second Publish would call the handler and throw
    // again.
    EXPECT_THROW(bus.Publish(GameMessages::ForceUpdateUI{}), std::runtime_error);
    EXPECT_NO_THROW(bus.Publish(GameMessages::ForceUpdateUI{}));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace hog
