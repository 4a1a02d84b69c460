/*
 * Launches a LocalOverlayLibrary with no delay and checks that its launch answer comes from
 * another thread and that its events arrive as shown, then hidden.
 */
#include "platform/sdk/LocalOverlayLibrary.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace hog {
namespace {

TEST(LocalOverlayLibrary, AnswersAndReportsFromItsOwnThreadInOrder) {
    LocalOverlayLibrary library(std::chrono::milliseconds(0));
    std::mutex mutex;
    std::vector<std::string> seen;
    std::promise<void> hidden;
    std::thread::id answeredOn;
    library.SubscribeToEvents([&](const std::string& eventName) {
        std::lock_guard lock(mutex);
        seen.push_back(eventName);
        if (eventName == "hidden") hidden.set_value();
    });
    std::promise<bool> answer;
    library.Launch([&](bool isSuccess) {
        // Written before set_value, so the test thread may read it without a lock once the future
        // has delivered the answer.
        answeredOn = std::this_thread::get_id();
        answer.set_value(isSuccess);
    });
    EXPECT_TRUE(answer.get_future().get());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    library.HideTarn();
    // The event comes from another thread, so reading seen without this wait could find only
    // "shown".
    hidden.get_future().wait();
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "hidden"}));
}

} // namespace
} // namespace hog
