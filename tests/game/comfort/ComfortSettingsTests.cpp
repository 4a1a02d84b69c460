/*
 * Checks the player's comfort switches: their defaults, how the motion choice relates to the
 * system's, when a change reaches the disk, and how reduced motion shortens a duration. The tests
 * go through static settings backed by a store, and the system's wish is set on the device.
 */
#include "game/comfort/ComfortSettings.h"
#include "platform/core/Device.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class ComfortSettingsTest : public test::EngineFixture {};

TEST_F(ComfortSettingsTest, ANewPlayerIsRightHandedFeelsFindsAndGetsTheMotionTheSystemAsksFor) {
    for (bool systemAsks : {false, true}) {
        SCOPED_TRACE(systemAsks);
        Device::SetPrefersReducedMotion(systemAsks);
        EXPECT_FALSE(ComfortSettings::LeftHanded());
        EXPECT_TRUE(ComfortSettings::VibrationOn());
        EXPECT_EQ(ComfortSettings::ReducedMotion(), systemAsks);
    }
}

TEST_F(ComfortSettingsTest, APlayersMotionChoiceOutweighsTheSystemsEitherWay) {
    for (bool systemAsks : {false, true}) {
        SCOPED_TRACE(systemAsks);
        Device::SetPrefersReducedMotion(systemAsks);
        ComfortSettings::SetReducedMotion(!systemAsks);
        EXPECT_EQ(ComfortSettings::ReducedMotion(), !systemAsks);
        // Takes the stored choice away, so the next pass starts again from the system's wish.
        StoredSettings::DeleteKey(ComfortSettings::REDUCED_MOTION_KEY);
    }
}

TEST_F(ComfortSettingsTest, EverySwitchIsOnDiskBeforeItsChangeIsAnnounced) {
    struct Switch {
        const char* Key;
        void (*Set)(bool);
    };
    for (Switch s : {Switch{ComfortSettings::LEFT_HANDED_KEY, ComfortSettings::SetLeftHanded},
                     Switch{ComfortSettings::REDUCED_MOTION_KEY, ComfortSettings::SetReducedMotion},
                     Switch{ComfortSettings::VIBRATION_KEY, ComfortSettings::SetVibrationOn}}) {
        SCOPED_TRACE(s.Key);
        // Vibration is on for a new player, so its first pass sets the value it already has, and
        // one announcement is still expected.
        for (int value : {1, 0}) {
            // -1 is neither switch value, so a key missing from the disk cannot pass for a stored
            // 0.
            int announced = 0, onDisk = -1;
            int handler = ComfortSettings::Changed().Add([&] {
                ++announced;
                // What a run started now, on the same data, would read.
                onDisk = SettingsStore(data.Path() / "settings.db").GetInt(s.Key, -1);
            });
            s.Set(value != 0);
            // The handler refers to locals of this pass, so it must be gone before they are.
            ComfortSettings::Changed().Remove(handler);
            EXPECT_EQ(announced, 1);
            EXPECT_EQ(onDisk, value);
        }
    }
}

TEST_F(ComfortSettingsTest, LessMotionTakesAQuarterOfEachMovementsTime) {
    ComfortSettings::SetReducedMotion(false);
    EXPECT_FLOAT_EQ(ComfortSettings::MotionSeconds(0.6f), 0.6f);
    ComfortSettings::SetReducedMotion(true);
    // A quarter of 0.6 seconds is 0.15.
    EXPECT_FLOAT_EQ(ComfortSettings::MotionSeconds(0.6f), 0.15f);
}

} // namespace
} // namespace hog
