/*
 * Runs one find and one miss in the shipped game and compares the vibrations that reach a
 * recording motor with those expected for each mix of motor and player's switch.
 */
#include "game/comfort/ComfortSettings.h"
#include "game/comfort/FindVibration.h"
#include "testing/RecordingVibrator.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

struct VibrationCase {
    const char* Name;
    bool Motor;
    bool SwitchOn;
    // The durations in the order they are felt: 40 for the find, then 15 for the miss.
    std::vector<int> Felt;
};

class FindVibrationTest : public test::ShippedGame, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(FindVibrationTest, AFindAndAMissAreFeltWhereTheDeviceAndThePlayerAllowIt) {
    const VibrationCase& c = GetParam();
    Launch();
    test::RecordingVibrator motor;
    // Without a motor the recorder is never installed and its list stays empty, which is what that
    // case expects.
    if (c.Motor) motor.Install();
    ComfortSettings::SetVibrationOn(c.SwitchOn);
    EXPECT_EQ(Device::CanVibrate(), c.Motor);

    TapObject(*PairedKind()[0]);
    // Makes sure the tap really was a find, so an empty list cannot come from a tap that hit
    // nothing.
    ASSERT_EQ(Search().FoundObjectsCount, 1);
    Vector2 empty = EmptySpot();
    Tap(empty.x, empty.y);
    ASSERT_EQ(messages.back(), "miss");
    EXPECT_EQ(motor.Vibrations, c.Felt);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindVibrationTest,
                         ::testing::Values(VibrationCase{"AFindLongerThanAMiss", true, true, {40, 15}},
                                           VibrationCase{"SwitchedOff", true, false, {}},
                                           VibrationCase{"NoMotor", false, true, {}}),
                         [](const auto& c) { return c.param.Name; });

} // namespace
} // namespace hog
