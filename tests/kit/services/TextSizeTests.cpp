/*
 * Checks the text size choice, a percentage from a fixed set that becomes the global label scale
 * and is stored for later runs. SetPercent applies and stores an offered size at once, while a new
 * engine starts at scale 1 until Apply reads the stored value.
 */
#include "kit/services/TextSize.h"
#include "platform/core/Log.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Text.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using TextSizes = test::EngineFixture;

TEST_F(TextSizes, APickGrowsEveryLabelAndIsKeptAcrossRuns) {
    EXPECT_EQ(TextSize::Percent(), 100);
    EXPECT_TRUE(TextSize::SetPercent(150));
    EXPECT_FLOAT_EQ(Text::Scale(), 1.5f);
    EXPECT_FALSE(TextSize::SetPercent(140)) << "a size not offered is refused";
    EXPECT_FLOAT_EQ(Text::Scale(), 1.5f);

    StartEngine();
    EXPECT_FLOAT_EQ(Text::Scale(), 1.0f) << "a new run starts at the designed size";
    TextSize::Apply();
    EXPECT_FLOAT_EQ(Text::Scale(), 1.5f) << "and takes the kept pick at start";
}

TEST_F(TextSizes, TheNextSizeGoesRoundTheOfferedOnes) {
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // Read before moving on, so four reads over three offered sizes show the wrap from 150
        // back to 100.
        seen.push_back(TextSize::Percent());
        TextSize::SetPercent(TextSize::NextPercent());
    }
    EXPECT_EQ(seen, (std::vector<int>{100, 125, 150, 100}));
}

TEST_F(TextSizes, AStoredSizeNotOfferedIsLoggedAndReadsAsTheDesignedOne) {
    // Written straight to the settings, because SetPercent would refuse 400.
    StoredSettings::SetInt(TextSize::TEXT_SIZE_KEY, 400);
    LogCapture log;
    TextSize::Apply();
    EXPECT_FLOAT_EQ(Text::Scale(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"TEXT_SIZE\" is 400"));
}

} // namespace
} // namespace hog
