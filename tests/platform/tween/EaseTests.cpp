/*
 * Checks the easing functions as plain calculations, without an engine or any tween. A table of
 * known results fixes the shape of the curves, and loops over AllEases() then check what must hold
 * for every ease: exact ends, clamped time and enough rows in the table. The last tests fix the
 * default ease and the two-way mapping between eases and their names. An ease added to AllEases()
 * makes several of these tests fail until the tables and the count of 31 are extended.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hog {
namespace {

// One known point of a curve: the eased value expected at time t. For example InOutQuad at 0.25 is
// 2 * 0.25 * 0.25 = 0.125, and InBounce at 0.25 is 1 minus OutBounce at 0.75, so 1 - 0.97265625 =
// 0.02734375.
struct EaseCase {
    Ease ease;
    float t;
    // Kept in double so that the reference is finer than the float result it is compared with.
    double expected;
};

// Computed in double from Penner's original (t, b, c, d) equations with b = 0, c = 1, d = 1.
// The quarter points land in both halves of the in-out eases and in three of the four
// bounce arcs; extra rows cover the last arc and the elastic eases just before their end.
const std::vector<EaseCase> ReferenceValues = {
    {Ease::Linear, 0.25f, 0.25},
    {Ease::Linear, 0.75f, 0.75},
    {Ease::InSine, 0.25f, 0.0761204675},
    {Ease::InSine, 0.5f, 0.292893219},
    {Ease::InSine, 0.75f, 0.617316568},
    {Ease::OutSine, 0.25f, 0.382683432},
    {Ease::OutSine, 0.5f, 0.707106781},
    {Ease::OutSine, 0.75f, 0.923879533},
    {Ease::InOutSine, 0.25f, 0.146446609},
    {Ease::InOutSine, 0.5f, 0.5},
    {Ease::InOutSine, 0.75f, 0.853553391},
    {Ease::InQuad, 0.25f, 0.0625},
    {Ease::InQuad, 0.5f, 0.25},
    {Ease::InQuad, 0.75f, 0.5625},
    {Ease::OutQuad, 0.25f, 0.4375},
    {Ease::OutQuad, 0.5f, 0.75},
    {Ease::OutQuad, 0.75f, 0.9375},
    {Ease::InOutQuad, 0.25f, 0.125},
    {Ease::InOutQuad, 0.5f, 0.5},
    {Ease::InOutQuad, 0.75f, 0.875},
    {Ease::InCubic, 0.25f, 0.015625},
    {Ease::InCubic, 0.5f, 0.125},
    {Ease::InCubic, 0.75f, 0.421875},
    {Ease::OutCubic, 0.25f, 0.578125},
    {Ease::OutCubic, 0.5f, 0.875},
    {Ease::OutCubic, 0.75f, 0.984375},
    {Ease::InOutCubic, 0.25f, 0.0625},
    {Ease::InOutCubic, 0.5f, 0.5},
    {Ease::InOutCubic, 0.75f, 0.9375},
    {Ease::InQuart, 0.25f, 0.00390625},
    {Ease::InQuart, 0.5f, 0.0625},
    {Ease::InQuart, 0.75f, 0.31640625},
    {Ease::OutQuart, 0.25f, 0.68359375},
    {Ease::OutQuart, 0.5f, 0.9375},
    {Ease::OutQuart, 0.75f, 0.99609375},
    {Ease::InOutQuart, 0.25f, 0.03125},
    {Ease::InOutQuart, 0.5f, 0.5},
    {Ease::InOutQuart, 0.75f, 0.96875},
    {Ease::InQuint, 0.25f, 0.0009765625},
    {Ease::InQuint, 0.5f, 0.03125},
    {Ease::InQuint, 0.75f, 0.237304688},
    {Ease::OutQuint, 0.25f, 0.762695312},
    {Ease::OutQuint, 0.5f, 0.96875},
    {Ease::OutQuint, 0.75f, 0.999023438},
    {Ease::InOutQuint, 0.25f, 0.015625},
    {Ease::InOutQuint, 0.5f, 0.5},
    {Ease::InOutQuint, 0.75f, 0.984375},
    {Ease::InExpo, 0.25f, 0.00552427173},
    {Ease::InExpo, 0.5f, 0.03125},
    {Ease::InExpo, 0.75f, 0.176776695},
    {Ease::OutExpo, 0.25f, 0.823223305},
    {Ease::OutExpo, 0.5f, 0.96875},
    {Ease::OutExpo, 0.75f, 0.994475728},
    {Ease::InOutExpo, 0.25f, 0.015625},
    {Ease::InOutExpo, 0.5f, 0.5},
    {Ease::InOutExpo, 0.75f, 0.984375},
    {Ease::InCirc, 0.25f, 0.0317541634},
    {Ease::InCirc, 0.5f, 0.133974596},
    {Ease::InCirc, 0.75f, 0.338562172},
    {Ease::OutCirc, 0.25f, 0.661437828},
    {Ease::OutCirc, 0.5f, 0.866025404},
    {Ease::OutCirc, 0.75f, 0.968245837},
    {Ease::InOutCirc, 0.25f, 0.0669872981},
    {Ease::InOutCirc, 0.5f, 0.5},
    {Ease::InOutCirc, 0.75f, 0.933012702},
    {Ease::InElastic, 0.25f, -0.00552427173},
    {Ease::InElastic, 0.5f, -0.015625},
    {Ease::InElastic, 0.75f, 0.0883883476},
    {Ease::InElastic, 0.9995f, 0.996485622},
    {Ease::OutElastic, 0.25f, 0.911611652},
    {Ease::OutElastic, 0.5f, 1.015625},
    {Ease::OutElastic, 0.75f, 1.00552427},
    {Ease::OutElastic, 0.9995f, 1.00048106},
    {Ease::InOutElastic, 0.25f, 0.0119694444},
    {Ease::InOutElastic, 0.5f, 0.5},
    {Ease::InOutElastic, 0.75f, 0.988030556},
    {Ease::InOutElastic, 0.9995f, 0.999907869},
    {Ease::InBack, 0.25f, -0.0641365625},
    {Ease::InBack, 0.5f, -0.0876975},
    {Ease::InBack, 0.75f, 0.182590312},
    {Ease::OutBack, 0.25f, 0.817409688},
    {Ease::OutBack, 0.5f, 1.0876975},
    {Ease::OutBack, 0.75f, 1.06413656},
    {Ease::InOutBack, 0.25f, -0.0996818437},
    {Ease::InOutBack, 0.5f, 0.5},
    {Ease::InOutBack, 0.75f, 1.09968184},
    {Ease::InBounce, 0.05f, 0.01546875},
    {Ease::InBounce, 0.25f, 0.02734375},
    {Ease::InBounce, 0.5f, 0.234375},
    {Ease::InBounce, 0.75f, 0.52734375},
    {Ease::OutBounce, 0.25f, 0.47265625},
    {Ease::OutBounce, 0.5f, 0.765625},
    {Ease::OutBounce, 0.75f, 0.97265625},
    {Ease::OutBounce, 0.95f, 0.98453125},
    {Ease::InOutBounce, 0.25f, 0.1171875},
    {Ease::InOutBounce, 0.5f, 0.5},
    {Ease::InOutBounce, 0.75f, 0.8828125},
};

// The tolerance of 1e-5 leaves room for float rounding against the double references. The ease and
// the time are added to the message because a failure inside the loop would not say which row it
// came from.
TEST(EaseTest, MatchesPennerReferenceValues) {
    for (const EaseCase& c : ReferenceValues)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << EaseName(c.ease) << " at t=" << c.t;
}

// Guards the table itself: the test above walks the rows, so it would pass without a word for an
// ease that has none.
TEST(EaseTest, EveryEaseHasReferenceValues) {
    for (Ease ease : AllEases()) {
        const auto rows = std::count_if(ReferenceValues.begin(), ReferenceValues.end(),
                                        [&](const EaseCase& c) { return c.ease == ease; });
        // One row would prove little. At 0.5 Linear and all the in-out eases give exactly 0.5, so
        // a mix-up between them shows only at a second point.
        EXPECT_GE(rows, 2) << EaseName(ease);
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Linear plus ten families with an in, an out and an in-out form make 31. The fixed number
    // also keeps the loop below from passing on an empty list.
    ASSERT_EQ(AllEases().size(), 31u);
    for (Ease ease : AllEases()) {
        // Compared exactly, without a tolerance, because the plain formulas can miss the ends. The
        // exponential rows follow 2^(10 * (t - 1)), which at 0 gives about 0.00098 and not 0.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
    }
}

TEST(EaseTest, TimeOutsideTheRangeHoldsTheEnds) {
    // Circ would take the root of a negative number and bounce would run off its last arc.
    for (Ease ease : AllEases()) {
        // Other eases need the clamp as well. OutQuad is t * (2 - t), which would give -1.25 at
        // -0.5 and 0.75 at 1.5, so an overrunning tween would turn back from its end.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << EaseName(ease);
    }
}

// Tweens made without an ease take this one, so changing it would alter the motion of each of
// them.
TEST(EaseTest, DefaultIsOutQuad) { EXPECT_EQ(DefaultEase(), Ease::OutQuad); }

// Names are written out by hand here, so renaming an enumerator together with its string still
// fails the test.
TEST(EaseTest, NamesAreTheEnumeratorNames) {
    // Scene files store these strings, so each must stay exactly its enumerator's name.
    const std::vector<std::pair<Ease, std::string>> names = {
        {Ease::Linear, "Linear"},
        {Ease::InSine, "InSine"},
        {Ease::OutSine, "OutSine"},
        {Ease::InOutSine, "InOutSine"},
        {Ease::InQuad, "InQuad"},
        {Ease::OutQuad, "OutQuad"},
        {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"},
        {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"},
        {Ease::InQuart, "InQuart"},
        {Ease::OutQuart, "OutQuart"},
        {Ease::InOutQuart, "InOutQuart"},
        {Ease::InQuint, "InQuint"},
        {Ease::OutQuint, "OutQuint"},
        {Ease::InOutQuint, "InOutQuint"},
        {Ease::InExpo, "InExpo"},
        {Ease::OutExpo, "OutExpo"},
        {Ease::InOutExpo, "InOutExpo"},
        {Ease::InCirc, "InCirc"},
        {Ease::OutCirc, "OutCirc"},
        {Ease::InOutCirc, "InOutCirc"},
        {Ease::InElastic, "InElastic"},
        {Ease::OutElastic, "OutElastic"},
        {Ease::InOutElastic, "InOutElastic"},
        {Ease::InBack, "InBack"},
        {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},
        {Ease::InBounce, "InBounce"},
        {Ease::OutBounce, "OutBounce"},
        {Ease::InOutBounce, "InOutBounce"},
    };
    // The loop checks just the eases listed above. Comparing the sizes first makes a newly added
    // ease fail here until it gets its own row, and ASSERT stops before a partial check can look
    // complete.
    ASSERT_EQ(names.size(), AllEases().size());
    for (const auto& [ease, name] : names) {
        // Both directions are checked, since a name that is written but cannot be read back would
        // lose the ease.
        EXPECT_EQ(EaseName(ease), name);
        EXPECT_EQ(EaseFromName(name), ease) << name;
    }
}

// Lookup is an exact match: no case folding, no trimming of spaces, no partial names and no
// prefix. A miss comes back as an empty optional and not as some default ease, so the caller can
// tell a bad name from a real one.
TEST(EaseTest, UnknownNamesAreNotFound) {
    for (const char* name : {"", "outQuad", "OUTQUAD", "OutQuad ", "Quad", "EaseOutQuad"})
        EXPECT_EQ(EaseFromName(name), std::nullopt) << '"' << name << '"';
}

} // namespace
} // namespace hog
