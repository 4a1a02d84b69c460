/*
 * Runs the save managers against a real data directory: one keeps a JSON file, one a binary file,
 * and one separate stored settings. Small concrete managers supply what a game would, and typed
 * suites put the same expectations to several variants. A test makes a manager by activating a
 * scene, changes it, and often restarts the engine on the same directory to see what reached the
 * disk. Further tests prepare old, damaged or unreadable files before the manager exists, because
 * loading happens as it comes up.
 */
#include "kit/services/BinarySaveManager.h"
#include "kit/services/JSONSaveManager.h"
#include "kit/services/SettingsSaveManager.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/settings/StoredSettings.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <string_view>

namespace hog {

// The order matters: the file variants store currencies as a list by position, so Gold is element
// 0, Gems 1 and Stars 2.
enum class Coin { Gold, Gems, Stars };
template <>
struct EnumNames<Coin> {
    // Names stand in the order of the enumerators. The settings variant also uses them as keys, so
    // Gold is stored under "Gold".
    static constexpr std::array<std::string_view, 3> Names{"Gold", "Gems", "Stars"};
};

namespace {

// The concrete managers a game would write.
template <template <class> class Variant>
class FileManager : public Variant<Coin> {
public:
    // Must be set before the scene is activated, since the version of a loaded file is compared
    // with it.
    int version = 1;
    int versionChanges = 0;
    // Gold held when OnVersionChanged ran: the old version's data is loaded by then.
    double goldAtVersionChange = -1;
    int GetVersion() override { return version; }
    std::string GetSaveName() override { return "meta.sav"; }
    void OnVersionChanged() override {
        ++versionChanges;
        // The explicit this is required: the base class depends on a template parameter, so an
        // unqualified GetCurrency would not be looked up there.
        goldAtVersionChange = this->GetCurrency(Coin::Gold);
    }
};

class JsonManager : public FileManager<JSONSaveManager> {
    HOG_COMPONENT(JsonManager)
};
class BinaryManager : public FileManager<BinarySaveManager> {
    HOG_COMPONENT(BinaryManager)
};
// Holds no version member, unlike the file managers, and its version hook does nothing.
class SettingsManager : public SettingsSaveManager<Coin> {
    HOG_COMPONENT(SettingsManager)
public:
    void AddCurrency(Coin currency, double amount, bool noWrite = false) override {
        // The sum is formed as a double and then cut to an int, so holding 10 and adding -2.5
        // gives 7.5 and stores 7.
        StoredSettings::SetInt(CurrencyName(currency), static_cast<int>(GetCurrency(currency) + amount));
        // With noWrite the new value is set but not yet saved; a later save carries it to disk.
        SaveUnless(noWrite);
    }
    void OnVersionChanged() override {}
};

class SaveManagerFixture : public test::EngineFixture {
protected:
    // A fresh run of the game on the same data directory.
    void Restart() { StartEngine(); }

    // Builds a manager in a new scene and activates it last, so that a file manager already has
    // its version when it loads. The constexpr test drops the assignment for SettingsManager,
    // which has no such member and would not compile with it. The returned reference belongs to
    // the current engine and must not be used after Restart.
    template <class M>
    M& Make(int version = 1) {
        Scene& scene = engine->NewScene("Kit");
        M& manager = scene.CreateObject("Saves").AddComponent<M>();
        if constexpr (!std::is_same_v<M, SettingsManager>) manager.version = version;
        engine->ActivateScene(scene);
        return manager;
    }

    // The name has to match GetSaveName of the file managers, or prepared files would never be
    // read.
    std::filesystem::path SaveFile() const { return data.Path() / "meta.sav"; }
    nlohmann::json SavedJson() const { return nlohmann::json::parse(data.Read("meta.sav")); }
};

// ---------------------------------------------------------------- every variant

template <class M>
class EveryVariant : public SaveManagerFixture {};
using Variants = ::testing::Types<JsonManager, BinaryManager, SettingsManager>;
TYPED_TEST_SUITE(EveryVariant, Variants);

TYPED_TEST(EveryVariant, SpendingRefusesMoreThanIsHeldAndTakesExactlyAll) {
    // In a typed test the fixture depends on TypeParam, so members need this-> and a member
    // template also needs the template keyword.
    auto& saves = this->template Make<TypeParam>();
    saves.AddCurrency(Coin::Gems, 7);
    EXPECT_TRUE(saves.HasEnoughCurrency(Coin::Gems, 7));
    EXPECT_FALSE(saves.HasEnoughCurrency(Coin::Gems, 7.5));
    EXPECT_FALSE(saves.SpendCurrency(Coin::Gems, 10));
    // A refused purchase leaves the balance untouched; nothing is taken in part.
    EXPECT_EQ(saves.GetCurrency(Coin::Gems), 7);
    EXPECT_TRUE(saves.SpendCurrency(Coin::Gems, 7));
    EXPECT_EQ(saves.GetCurrency(Coin::Gems), 0);
    EXPECT_EQ(saves.GetCurrency(Coin::Gold), 0) << "currencies are kept apart";
}

TYPED_TEST(EveryVariant, ItemsCountAsUnlockedUpToTheirProgression) {
    auto& saves = this->template Make<TypeParam>();
    EXPECT_TRUE(saves.IsUnlocked("sword", 0)) << "an item never seen is unlocked at 0";
    EXPECT_FALSE(saves.IsUnlocked("sword", 0.5f));
    EXPECT_EQ(saves.GetProgression("sword"), 0);
    saves.AddProgression("sword", 0.25f);
    saves.AddProgression("sword", 0.25f);
    // Two steps of 0.25 add up to exactly 0.5 in binary floating point, so plain equality holds
    // here.
    EXPECT_EQ(saves.GetProgression("sword"), 0.5f);
    EXPECT_TRUE(saves.IsUnlocked("sword", 0.5f));
    EXPECT_FALSE(saves.IsUnlocked("sword", 0.75f));
    // Setting replaces the value and may lower it, which locks the item again for higher
    // thresholds.
    saves.SetProgression("sword", 0.1f);
    EXPECT_EQ(saves.GetProgression("sword"), 0.1f);
    EXPECT_FALSE(saves.IsPurchased("sword")) << "progression alone does not own it";
}

TYPED_TEST(EveryVariant, PurchasesAndEquippedItems) {
    auto& saves = this->template Make<TypeParam>();
    EXPECT_EQ(saves.GetEquiped("hat"), "") << "a slot never set holds nothing";
    EXPECT_FALSE(saves.IsPurchased("crown"));
    saves.Purchase("crown");
    EXPECT_TRUE(saves.IsPurchased("crown"));
    saves.ClearPurchase("crown");
    EXPECT_FALSE(saves.IsPurchased("crown"));
    saves.Equip("hat", "crown");
    // A slot holds one item, so the second call replaces the crown.
    saves.Equip("hat", "cap");
    EXPECT_EQ(saves.GetEquiped("hat"), "cap");
    EXPECT_TRUE(saves.IsEquiped("hat", "cap"));
    EXPECT_FALSE(saves.IsEquiped("hat", "Cap")) << "ids compare letter for letter";
    EXPECT_EQ(SaveManager<Coin>::Instance(), &saves) << "reached through the interface";
}

TYPED_TEST(EveryVariant, AChangeOutlivesTheRunUnlessItWaitedForAWriteThatNeverCame) {
    {
        auto& saves = this->template Make<TypeParam>();
        saves.AddCurrency(Coin::Gold, 12);
        saves.Equip("hat", "crown");
        // This unsaved change has to come last: a later call that does write would save the
        // purchase along with its own change.
        saves.Purchase("crown", true);
    }
    this->Restart();
    {
        auto& saves = this->template Make<TypeParam>();
        EXPECT_EQ(saves.GetCurrency(Coin::Gold), 12);
        EXPECT_EQ(saves.GetEquiped("hat"), "crown");
        EXPECT_FALSE(saves.IsPurchased("crown")) << "no write followed the change";
        saves.Purchase("crown", true);
        // ForceSave writes what noWrite held back, so after the next restart the crown is owned.
        saves.ForceSave();
    }
    this->Restart();
    EXPECT_TRUE(this->template Make<TypeParam>().IsPurchased("crown"));
}

// ---------------------------------------------------------------- file variants

template <class M>
class FileVariant : public SaveManagerFixture {};
using FileVariants = ::testing::Types<JsonManager, BinaryManager>;
TYPED_TEST_SUITE(FileVariant, FileVariants);

TYPED_TEST(FileVariant, ANewPlayerStartsWithAFileOfZeroes) {
    auto& saves = this->template Make<TypeParam>();
    EXPECT_TRUE(std::filesystem::exists(this->SaveFile()));
    const auto save = saves.Serialize();
    // One zero for each Coin, present from the start and not added when a currency is first used.
    EXPECT_EQ(save.Currencies, (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(save.Unlocks.empty());
    EXPECT_TRUE(save.Equiped.empty());
}

TYPED_TEST(FileVariant, ClearingAPurchaseNeverMadeStillListsTheItem) {
    // Clearing creates the entry if there is none, with progression 0 and not purchased, and that
    // entry is written to the file.
    this->template Make<TypeParam>().ClearPurchase("cape");
    this->Restart();
    const auto save = this->template Make<TypeParam>().Serialize();
    ASSERT_EQ(save.Unlocks.size(), 1u);
    EXPECT_EQ(save.Unlocks[0], (SaveFileRecords::Unlock{"cape", 0, false}));
}

TYPED_TEST(FileVariant, ClearStartsAfreshAndWritesAtOnce) {
    auto& saves = this->template Make<TypeParam>();
    saves.AddCurrency(Coin::Stars, 3);
    saves.Purchase("cape");
    saves.Equip("back", "cape");
    // The restart follows with no ForceSave between, so zeroes in the next run prove that Clear
    // itself wrote them.
    saves.Clear();
    this->Restart();
    const auto save = this->template Make<TypeParam>().Serialize();
    EXPECT_EQ(save.Currencies, (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(save.Unlocks.empty());
    EXPECT_TRUE(save.Equiped.empty());
}

TYPED_TEST(FileVariant, AFileFromBeforeACurrencyWasAddedReadsTheNewOneAsZero) {
    SaveFileRecords::Save old;
    old.Version = 1;
    // Only Gold existed when this file was written; the list is two entries shorter than the enum.
    old.Currencies = {40};
    const bool json = std::is_same_v<TypeParam, JsonManager>;
    // The file must be in place before Make, which loads it. Each variant gets the old data in its
    // own format.
    AtomicReplace(this->SaveFile(), json ? SaveFileRecords::ToJson(old) : SaveFileRecords::ToBinary(old));
    auto& saves = this->template Make<TypeParam>();
    EXPECT_EQ(saves.GetCurrency(Coin::Gold), 40);
    EXPECT_EQ(saves.GetCurrency(Coin::Stars), 0);
    EXPECT_TRUE(saves.SpendCurrency(Coin::Stars, 0));
    saves.AddCurrency(Coin::Stars, 2);
    // The list has grown to full length, with Gems filled in as 0 between the two values in use.
    EXPECT_EQ(saves.Serialize().Currencies, (std::vector<double>{40, 0, 2}));
}

// Content holds raw bytes, possibly with zeroes among them, so it is a std::string and not a C
// string.
struct DamagedCase {
    const char* Name;
    std::string Content;
};

// Returns inputs that must be rejected in the chosen format. Both lists include files that are
// well formed but contradict themselves: the same item, or the same slot, listed twice with
// different values.
std::vector<DamagedCase> DamagedFiles(bool json) {
    SaveFileRecords::Save twice;
    twice.Currencies = {1, 2, 3};
    twice.Unlocks = {{"sword", 1, true}, {"sword", 0, false}};
    SaveFileRecords::Save slotTwice;
    slotTwice.Equiped = {{"hat", "cap"}, {"hat", "crown"}};
    // Two cases are valid JSON whose numbers do not fit their fields. 1e300 is far beyond the
    // largest float, about 3.4e38. 4294967297 is 2^32 + 1, which cut to 32 bits would become 1 and
    // pass for an ordinary version.
    if (json)
        return {{"NotJson", "{\"Version\": 1, \"Curr"},
                {"NotAnObject", "[1, 2, 3]"},
                {"NestedTooDeep",
                 R"({"Version":1,"Currencies":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}"},
                {"WrongKind", R"({"Version":1,"Currencies":["lots"],"Unlocks":[],"Equiped":[]})"},
                {"ItemTwice", SaveFileRecords::ToJson(twice)},
                {"SlotTwice", SaveFileRecords::ToJson(slotTwice)},
                {"Empty", ""},
                {"ProgressionBeyondAFloat", R"({"Version":1,"Unlocks":[{"ID":"cape","Progression":1e300}]})"},
                {"VersionBeyondAnInt", R"({"Version":4294967297})"}};
    // An array declaring more elements than memory could hold; nested 100,000 deep; a
    // currency that is not a number.
    const std::string notANumber("\xa1\x6a"
                                 "Currencies"
                                 "\x81\xfb\x7f\xf8\x00\x00\x00\x00\x00\x00",
                                 22);
    // Lengths are passed where a literal has zero bytes, since it would otherwise end at the first
    // one. The literal above is split before Currencies because C is a hex digit and would be read
    // as part of the escape in front of it.
    return {{"Garbage", std::string("\xff\x00\x13garbage", 10)},
            {"ItemTwice", SaveFileRecords::ToBinary(twice)},
            {"SlotTwice", SaveFileRecords::ToBinary(slotTwice)},
            {"ExcessiveLength", std::string("\x9b\x86\x8c\x8d\x81\x81\x81\x81\x81\x82", 10)},
            {"NestedDeep", std::string(100000, '\x81') + '\x01'},
            {"NotANumber", notANumber}};
}

TYPED_TEST(FileVariant, AFileThatCannotBeOpenedIsLeftAsItIsAndNotWrittenOver) {
    // A directory in the file's place fails the read itself, as an I/O error would.
    std::filesystem::create_directories(this->SaveFile() / "kept");
    // Capturing starts before Make so that the error logged during loading is counted.
    LogCapture log;
    auto& saves = this->template Make<TypeParam>();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left as it is"));
    saves.AddCurrency(Coin::Gold, 5);
    EXPECT_EQ(saves.GetCurrency(Coin::Gold), 5) << "the run goes on in memory";
    saves.ForceSave();
    // Neither the AddCurrency nor the ForceSave above adds an error. Once the read has failed, the
    // manager stops writing for this run, so a file it could not read is not replaced by fresh
    // data.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "no write is tried";
    EXPECT_TRUE(std::filesystem::is_directory(this->SaveFile() / "kept"));
    // Moving aside is for content that was read and found bad, not for a file that could not be
    // read.
    EXPECT_TRUE(DamagedCopiesOf(this->SaveFile()).empty());
}

TYPED_TEST(FileVariant, AFileThatDoesNotReadIsMovedAsideAndThePlayerStartsAfresh) {
    for (const DamagedCase& c : DamagedFiles(std::is_same_v<TypeParam, JsonManager>)) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new engine first and an empty directory after it, so neither the
        // previous manager nor its moved-aside copy affects the counts. remove_all deletes the
        // directory itself, which is why it is created again.
        this->Restart();
        std::filesystem::remove_all(this->data.Path());
        std::filesystem::create_directories(this->data.Path());
        AtomicReplace(this->SaveFile(), c.Content);
        LogCapture log;
        auto& saves = this->template Make<TypeParam>();
        EXPECT_EQ(saves.Serialize().Currencies, (std::vector<double>{0, 0, 0}));
        EXPECT_TRUE(saves.Serialize().Unlocks.empty());
        const bool keptAside = !c.Content.empty() || std::is_same_v<TypeParam, JsonManager>;
        if (keptAside) {
            const auto copies = DamagedCopiesOf(this->SaveFile());
            ASSERT_EQ(copies.size(), 1u);
            // The copy keeps the damaged bytes exactly, so nothing of the player's file is lost.
            EXPECT_EQ(ReadFileText(copies[0]), c.Content);
            EXPECT_EQ(log.Count(LogLevel::Error), 1u);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));
        }
        EXPECT_TRUE(std::filesystem::exists(this->SaveFile())) << "a fresh file takes its place";
        // A rejected file counts as no file, so there is no old version to hand over.
        EXPECT_EQ(saves.versionChanges, 0);
    }
}

TEST_F(SaveManagerFixture, AnEmptyBinaryFileIsStartedAfreshWithoutFuss) {
    AtomicReplace(SaveFile(), "");
    LogCapture log;
    auto& saves = Make<BinaryManager>();
    EXPECT_EQ(saves.Serialize().Currencies.size(), 3u);
    // The binary variant treats a file of no bytes as a new player, with no error and no copy. For
    // the JSON variant the same file is one of the damaged cases.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(DamagedCopiesOf(SaveFile()).empty());
}

TEST_F(SaveManagerFixture, JsonFilesListTheirMembersInOrder) {
    auto& saves = Make<JsonManager>(4);
    saves.AddCurrency(Coin::Gems, 2.5);
    saves.Purchase("crown");
    // The amulet is added after the crown but comes first in the file: entries are written in
    // order of ID, not of arrival.
    saves.SetProgression("amulet", 0.5f);
    saves.Equip("hat", "crown");
    EXPECT_EQ(
        data.Read("meta.sav"),
        R"({"Version":4,"Currencies":[0.0,2.5,0.0],"Unlocks":[{"ID":"amulet","Progression":0.5,"Purchased":false},)"
        R"({"ID":"crown","Progression":0.0,"Purchased":true}],"Equiped":[{"Type":"hat","ID":"crown"}]})");
}

// Written is the manager's version in the first run and Loaded its version in the second.
// ExpectedChanges is how often the hook must run during that second load.
struct VersionCase {
    const char* Name;
    int Written;
    int Loaded;
    int ExpectedChanges;
};

class JsonVersion : public SaveManagerFixture, public ::testing::WithParamInterface<VersionCase> {};

// The first manager is used only for the AddCurrency that writes the file. Any difference in
// version triggers the hook, whether the file is older or newer than the game, and the gold is
// kept in each case.
TEST_P(JsonVersion, AnotherVersionsFileIsLoadedThenHandedOverOnce) {
    Make<JsonManager>(GetParam().Written).AddCurrency(Coin::Gold, 9);
    Restart();
    auto& saves = Make<JsonManager>(GetParam().Loaded);
    EXPECT_EQ(saves.versionChanges, GetParam().ExpectedChanges);
    if (GetParam().ExpectedChanges) {
        EXPECT_EQ(saves.goldAtVersionChange, 9) << "the old data is loaded first";
    }
    EXPECT_EQ(saves.GetCurrency(Coin::Gold), 9);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, JsonVersion,
                         ::testing::Values(VersionCase{"Newer", 2, 3, 1}, VersionCase{"Older", 3, 2, 1},
                                           VersionCase{"Same", 3, 3, 0}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(SaveManagerFixture, BinaryFilesNeverCompareVersions) {
    Make<BinaryManager>(2).AddCurrency(Coin::Gold, 9);
    Restart();
    auto& saves = Make<BinaryManager>(3);
    // Written as 2 and loaded as 3, the file would have triggered the hook in the JSON variant;
    // here it loads without it.
    EXPECT_EQ(saves.versionChanges, 0);
    EXPECT_EQ(saves.GetCurrency(Coin::Gold), 9);
}

// ---------------------------------------------------------------- stored-settings variant

TEST_F(SaveManagerFixture, TheSettingsVariantKeepsEachValueUnderItsOwnKey) {
    auto& saves = Make<SettingsManager>();
    saves.AddCurrency(Coin::Gold, 10);
    EXPECT_TRUE(saves.SpendCurrency(Coin::Gold, 2.5));
    EXPECT_EQ(saves.GetCurrency(Coin::Gold), 7) << "whole units, cut toward zero";
    saves.SetProgression("sword", 0.75f);
    saves.Purchase("sword");
    saves.Equip("hand", "sword");
    EXPECT_EQ(StoredSettings::GetInt("Gold"), 7);
    EXPECT_EQ(StoredSettings::GetFloat("Progression_sword"), 0.75f);
    EXPECT_EQ(StoredSettings::GetInt("Purchased_sword"), 1);
    EXPECT_EQ(StoredSettings::GetString("Equiped_hand"), "sword");
    saves.ClearPurchase("sword");
    // The default of -1 tells a stored 0 from a missing key: clearing a purchase writes 0 and does
    // not erase the entry.
    EXPECT_EQ(StoredSettings::GetInt("Purchased_sword", -1), 0);
    StoredSettings::SetInt("Purchased_sword", 2);
    EXPECT_FALSE(saves.IsPurchased("sword")) << "only 1 means owned";
}

TEST_F(SaveManagerFixture, ClearingTheSettingsVariantLeavesTheRestOfTheGamesSettings) {
    // These three keys belong to other parts of the game and must survive the Clear below.
    StoredSettings::SetInt("MSM_SessionCount", 5);
    StoredSettings::SetInt("CURRENT_LEVEL", 3);
    StoredSettings::SetInt("AdvertisingTracking", 0);
    auto& saves = Make<SettingsManager>();
    saves.AddCurrency(Coin::Gold, 10);
    saves.AddCurrency(Coin::Stars, 1);
    saves.SetProgression("sword", 1);
    // Leaves a purchase key holding 0, so Clear has a key of every kind to erase: currency,
    // progression, purchase and slot.
    saves.ClearPurchase("sword");
    saves.Equip("hand", "sword");
    saves.Clear();
    // After a restart the settings come from disk, so an erase made only in memory would show up
    // here.
    Restart();
    EXPECT_EQ(StoredSettings::Keys(),
              (std::vector<std::string>{"AdvertisingTracking", "CURRENT_LEVEL", "MSM_SessionCount"}))
        << "the erase is on disk, and only the manager's keys went";
    EXPECT_EQ(Make<SettingsManager>().GetCurrency(Coin::Gold), 0);
}

} // namespace
} // namespace hog
