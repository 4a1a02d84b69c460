/*
 * Checks that values fetched by type belong to a run: a nested RunStatics becomes the current one
 * with fresh values and hands back to the outer one when it ends, and clearing destroys values
 * newest first.
 */
#include "platform/base/RunStatics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hog::test {
namespace {

// Points at the running test's local list. The destructors below write through it unchecked, so it
// must be set for as long as a First or Second can die.
std::vector<std::string>* destroyed = nullptr;

struct First {
    ~First() { destroyed->push_back("first"); }
    int Value = 0;
};
struct Second {
    ~Second() { destroyed->push_back("second"); }
};

TEST(RunStatics, EachRunHasItsOwnValuesAndAnInnerRunGivesTheOuterOneBack) {
    std::vector<std::string> order;
    destroyed = &order;
    {
        RunStatics outer;
        RunStatics::Current().Get<First>().Value = 1;
        {
            RunStatics inner;
            EXPECT_EQ(&RunStatics::Current(), &inner);
            EXPECT_EQ(RunStatics::Current().Get<First>().Value, 0) << "a new run starts from fresh values";
            RunStatics::Current().Get<First>().Value = 2;
        }
        EXPECT_EQ(&RunStatics::Current(), &outer);
        EXPECT_EQ(RunStatics::Current().Get<First>().Value, 1);
    }
    EXPECT_FALSE(RunStatics::HasCurrent());
    destroyed = nullptr;
}

TEST(RunStatics, ValuesGoNewestFirstAndComeBackFreshAfterAClear) {
    std::vector<std::string> order;
    destroyed = &order;
    RunStatics run;
    run.Get<First>().Value = 5;
    run.Get<Second>();
    run.Clear();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(run.Get<First>().Value, 0);
    order.clear();
    // Only First was fetched again after the first clear, so only First is destroyed here.
    run.Clear();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    // The run outlives this line but was just emptied, so its own end calls no destructor that
    // would write through the null pointer.
    destroyed = nullptr;
}

} // namespace
} // namespace hog::test
