/*
 * Checks which moments carry stored settings over to the next run of the engine. A test writes or
 * deletes values, triggers a commit or leaves it out, then calls StartEngine() as the next launch
 * and looks at what is there. The parameterised test covers three moments that keep the values and
 * two that lose them.
 */
#include "platform/core/Engine.h"
#include "platform/settings/StoredSettings.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using StoredSettingsRuns = test::EngineFixture;

struct CommitCase {
    const char* Name;
    void (*Commit)(Engine&);
    // True when the values written before Commit must still be there after the restart.
    bool Kept;
};

class CommitMoments : public StoredSettingsRuns, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitMoments, ValuesReachTheNextRunOnlyWhenCommitted) {
    StoredSettings::SetInt("CURRENT_LEVEL", 7);
    StoredSettings::SetFloat("PLAYTIME", 12.5f);
    StoredSettings::SetString("NAME", "Ada");
    GetParam().Commit(*engine);
    StartEngine();
    if (GetParam().Kept) {
        EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), 7);
        EXPECT_EQ(StoredSettings::GetFloat("PLAYTIME"), 12.5f);
        EXPECT_EQ(StoredSettings::GetString("NAME"), "Ada");
    } else {
        // Absence is asked of HasKey, so the check does not depend on what GetInt returns for a
        // missing key.
        EXPECT_FALSE(StoredSettings::HasKey("CURRENT_LEVEL"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommitMoments,
                         ::testing::Values(CommitCase{"Save", [](Engine&) { StoredSettings::Save(); }, true},
                                           CommitCase{"FocusLoss", [](Engine& e) { e.SetFocus(false); }, true},
                                           CommitCase{"Quit", [](Engine& e) { e.Quit(); }, true},
                                           CommitCase{"FocusGainOnly", [](Engine& e) { e.SetFocus(true); }, false},
                                           CommitCase{"NoCommit", [](Engine&) {}, false}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(StoredSettingsRuns, DeletionsReachTheNextRunToo) {
    StoredSettings::SetInt("A", 1);
    StoredSettings::SetInt("B", 2);
    StoredSettings::Save();
    // Deleted after the Save, so A has already been committed once and the deletion has to be
    // carried over by Quit(). B must survive it.
    StoredSettings::DeleteKey("A");
    engine->Quit();
    StartEngine();
    EXPECT_FALSE(StoredSettings::HasKey("A"));
    EXPECT_EQ(StoredSettings::GetInt("B"), 2);
    StoredSettings::DeleteAll();
    engine->Quit();
    StartEngine();
    EXPECT_FALSE(StoredSettings::HasKey("B"));
}

} // namespace
} // namespace hog
