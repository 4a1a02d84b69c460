/*
 * Exercises DebugOptions as a list that is shared through static calls: sets keep the order they
 * were added in, ids returned by Add are used for removal, and a new engine run begins with an
 * empty list. The tests compare the names of the listed sets after each change.
 */
#include "platform/debug/DebugOptions.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hog {
namespace {

using DebugOptionsRegistry = test::EngineFixture;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const DebugOptionSet* set : DebugOptions::Sets()) names.push_back(set->Name);
    return names;
}

TEST_F(DebugOptionsRegistry, SetsAreListedInTheOrderAddedUntilRemoved) {
    bool cheat = false;
    int first = DebugOptions::Add({"Search", {{"Show all", [&] { return cheat; }, [&](bool v) { cheat = v; }}}, {}});
    // This set has an action and no switches; either list may be empty.
    int second = DebugOptions::Add({"Ads", {}, {{"Show interstitial", [] {}}}});
    int third = DebugOptions::Add({"Store", {}, {}});
    EXPECT_NE(first, second);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Search", "Ads", "Store"}));

    DebugOptions::Remove(second);
    DebugOptions::Remove(second);
    // A repeated or unknown id is ignored, so a caller need not track whether its set is still
    // listed.
    DebugOptions::Remove(12345);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Search", "Store"}));
    // Adding the same name again yields a fresh id, so a stale copy of the old one cannot remove
    // the new set.
    EXPECT_NE(DebugOptions::Add({"Ads", {}, {}}), second) << "ids are not reused";

    DebugOptions::Sets().front()->Switches.front().Set(true);
    EXPECT_TRUE(cheat);
    DebugOptions::Remove(first);
    DebugOptions::Remove(third);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ads"}));
}

TEST_F(DebugOptionsRegistry, BelongToOneRun) {
    DebugOptions::Add({"Search", {}, {}});
    // A second start within one test stands for the next run.
    StartEngine();
    EXPECT_TRUE(DebugOptions::Sets().empty());
}

} // namespace
} // namespace hog
