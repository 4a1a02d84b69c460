/*
 * Registers sets of debug switches and actions in a static registry and checks which sets it
 * lists, in which order and for how long. Add returns an id, and that id is all Remove needs.
 * Starting the engine again empties the registry.
 */
#include "platform/debug/DebugOptionRegistry.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hog {
namespace {

using DebugOptionsRegistry = test::EngineFixture;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const DebugOptionSet* set : DebugOptionRegistry::Sets()) names.push_back(set->Name);
    return names;
}

TEST_F(DebugOptionsRegistry, SetsAreListedInTheOrderAddedUntilRemoved) {
    bool cheat = false;
    int first =
        DebugOptionRegistry::Add({"Search", {{"Show all", [&] { return cheat; }, [&](bool v) { cheat = v; }}}, {}});
    int second = DebugOptionRegistry::Add({"Ads", {}, {{"Show interstitial", [] {}}}});
    int third = DebugOptionRegistry::Add({"Store", {}, {}});
    EXPECT_NE(first, second);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Search", "Ads", "Store"}));

    DebugOptionRegistry::Remove(second);
    // Removing the same id twice, or one that was not given out, must change nothing.
    DebugOptionRegistry::Remove(second);
    DebugOptionRegistry::Remove(12345);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Search", "Store"}));
    EXPECT_NE(DebugOptionRegistry::Add({"Ads", {}, {}}), second) << "ids are not reused";

    // The setter writes to the local variable cheat through a captured reference, so this shows
    // that the listed set still carries the callbacks it was added with.
    DebugOptionRegistry::Sets().front()->Switches.front().Set(true);
    EXPECT_TRUE(cheat);
    DebugOptionRegistry::Remove(first);
    DebugOptionRegistry::Remove(third);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ads"}));
}

TEST_F(DebugOptionsRegistry, BelongToOneRun) {
    DebugOptionRegistry::Add({"Search", {}, {}});
    StartEngine();
    EXPECT_TRUE(DebugOptionRegistry::Sets().empty());
}

} // namespace
} // namespace hog
