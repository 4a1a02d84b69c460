/*
 * Exercises the settings store against real SQLite files in scratch directories. Changes live in
 * the store's memory until Save commits them in one transaction, so the tests open a second store
 * on the same file to see what was really written. Around that they make saves fail, damage the
 * file, edit it with direct SQL, kill a writer process and seal the store. Stores are often closed
 * by a block's end before the file is read, replaced or reopened.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileSizeLimit.h"
#include "platform/files/MoveAside.h"
#include "platform/files/ScratchDirectory.h"
#include "testing/KilledChild.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace hog {
namespace {

using Entries = std::vector<std::pair<std::string, SettingsStore::Value>>;

// Calls the setter for the kind the variant holds, so a table of mixed values can feed the store.
// 3.0f goes to SetFloat and stays a float although it is whole.
void Set(SettingsStore& store, const std::string& key, const SettingsStore::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                store.SetInt(key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(key, v);
            else
                store.SetString(key, v);
        },
        value);
}

// Runs SQL on the file directly, as something other than the store would.
void ExecuteOnFile(const std::filesystem::path& file, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    // EXPECT and not ASSERT, so that a failed statement still reaches the close below. An open
    // connection could keep a lock that blocks the store's next Save.
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

// The strings with a nul are built with explicit lengths, 8 and 3, because a plain literal would
// stop at the nul and the key would be just "with". The numbers sit at the limits of their types,
// where a detour through text or a narrower type would show.
TEST(SettingsStoreTest, EachKindRoundTripsThroughTheFile) {
    ScratchDirectory directory;
    const auto file = directory / "settings.db";
    // Set out of key order: All() sorts.
    const Entries written = {
        {"volume", 0.1f},
        {"int.max", std::numeric_limits<int>::max()},
        {"int.min", std::numeric_limits<int>::min()},
        {"name", std::string("Zoë")},
        {"empty", std::string()},
        {std::string("with\0nul", 8), std::string("a\0b", 3)},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.huge", -std::numeric_limits<float>::max()},
        {"float.infinite", std::numeric_limits<float>::infinity()},
        {"float.whole", 3.0f},
        {"int.zero", 0},
    };
    {
        SettingsStore store(file);
        for (const auto& [key, value] : written) Set(store, key, value);
        store.Save();
    }
    Entries expected = written;
    // The keys are all different, so the pairs sort by key alone and the values never decide the
    // order.
    std::sort(expected.begin(), expected.end());

    SettingsStore reopened(file);

    // Variants compare their kind as well as their value, so "float.whole" coming back as the int
    // 3 would fail here.
    EXPECT_EQ(reopened.All(), expected);
    EXPECT_EQ(reopened.GetInt("int.min"), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reopened.GetString("name"), "Zoë");
}

TEST(SettingsStoreTest, NotANumberRoundTrips) {
    ScratchDirectory directory;
    {
        SettingsStore store(directory / "settings.db");
        store.SetFloat("broken", std::numeric_limits<float>::quiet_NaN());
        store.Save();
    }
    SettingsStore reopened(directory / "settings.db");
    // NaN equals nothing, not even itself, so it cannot sit in the table of the test above. The
    // default of 1 would come back if the key had been lost or had changed kind.
    EXPECT_TRUE(std::isnan(reopened.GetFloat("broken", 1.0f)));
}

TEST(SettingsStoreTest, AbsentKeysAndOtherKindsGiveTheDefault) {
    ScratchDirectory directory;
    SettingsStore store(directory / "settings.db");
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("text", "12");
    store.SetInt("changed", 1);
    // A key holds one value of one kind: the text replaces the int, and GetInt no longer finds it.
    store.SetString("changed", "now text");

    // No conversion takes place: the text "12" is not parsed and 2.5 is not cut to 2. The odd
    // defaults differ from the zero that a call without a default returns.
    for (const char* key : {"absent", "float", "text", "changed"}) EXPECT_EQ(store.GetInt(key, -7), -7) << key;
    for (const char* key : {"absent", "int", "text", "changed"}) EXPECT_EQ(store.GetFloat(key, -7.5f), -7.5f) << key;
    for (const char* key : {"absent", "int", "float"}) EXPECT_EQ(store.GetString(key, "fallback"), "fallback") << key;
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("changed"), "now text");
}

TEST(SettingsStoreTest, DeletionsApplyAtOnceAndReachTheFileOnSave) {
    ScratchDirectory directory;
    const auto file = directory / "settings.db";
    {
        SettingsStore store(file);
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
        store.Save();
        // The file still holds b from the Save above, so the second Save has to remove a stored
        // row and not just skip a pending one.
        store.DeleteKey("b");
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
        store.Save();
    }
    {
        SettingsStore store(file);
        EXPECT_EQ(store.All(), (Entries{{"a", 1}, {"c", 1}}));
        store.DeleteAll();
        EXPECT_TRUE(store.All().empty());
        // Set after DeleteAll and before the Save: the deletion must clear a and c without taking
        // this later value with it.
        store.SetString("after", "kept");
        store.Save();
    }
    SettingsStore store(file);
    EXPECT_EQ(store.All(), (Entries{{"after", std::string("kept")}}));
}

TEST(SettingsStoreTest, ChangesReachTheFileOnlyOnSave) {
    ScratchDirectory directory;
    const auto file = directory / "settings.db";
    {
        SettingsStore writer(file);
        writer.SetInt("saved", 1);
        // A second store reads the file itself while the writer is still open, so it sees
        // committed values and none of the writer's pending ones.
        EXPECT_FALSE(SettingsStore(file).HasKey("saved"));
        writer.Save();
        EXPECT_EQ(SettingsStore(file).GetInt("saved"), 1);
        writer.SetInt("unsaved", 2);
        writer.SetInt("saved", 3);
    }
    // The writer was destroyed with changes pending. Its destructor does not save, so saved is
    // still 1 and unsaved was never stored.
    SettingsStore reader(file);
    EXPECT_EQ(reader.All(), (Entries{{"saved", 1}}));
}

// Makes the next Save fail for as long as it lives.
class SaveFailure {
public:
    // Virtual because the test holds the failure through a pointer to this base; the derived
    // destructor is what lifts the fault.
    virtual ~SaveFailure() = default;
};

// The journal cannot be created while a directory has its name: Save fails as it begins.
class JournalBlocked : public SaveFailure {
public:
    // SQLite names its rollback journal after the database file with "-journal" added, so the
    // directory must have exactly that name.
    explicit JournalBlocked(const std::filesystem::path& file) : journal(file.string() + "-journal") {
        std::filesystem::create_directory(journal);
    }
    ~JournalBlocked() override { std::filesystem::remove(journal); }

private:
    std::filesystem::path journal;
};

// Writes fail part way through the transaction, as on a full disk; SQLite rolls back itself.
class WritesFail : public SaveFailure {
    // The limit lasts as long as this member, so destroying the failure lets files grow again.
    FileSizeLimit limit{512};
};

// One statement is refused part way through, which leaves the transaction open.
class StatementRefused : public SaveFailure {
public:
    explicit StatementRefused(const std::filesystem::path& databaseFile) : file(databaseFile) {
        // The trigger fires for the key 'new' alone, so the deletion of the old rows is not what
        // gets refused.
        ExecuteOnFile(file, "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'new' BEGIN SELECT "
                            "RAISE(ABORT, 'refused'); END");
    }
    // The trigger is stored in the database and would outlive this object, so without the drop the
    // next Save would be refused as well.
    ~StatementRefused() override { ExecuteOnFile(file, "DROP TRIGGER refuse"); }

private:
    std::filesystem::path file;
};

TEST(SettingsStoreTest, AFailedSaveThrowsKeepsTheChangesAndTheNextSaveWritesThem) {
    struct Case {
        const char* Name;
        // A factory and not a ready object, because the fault must begin after the first Save,
        // which has to succeed.
        std::function<std::unique_ptr<SaveFailure>(const std::filesystem::path&)> Inject;
    };
    const std::vector<Case> cases = {
        {"journal blocked", [](const std::filesystem::path& file) { return std::make_unique<JournalBlocked>(file); }},
        {"writes fail", [](const std::filesystem::path&) { return std::make_unique<WritesFail>(); }},
        {"statement refused",
         [](const std::filesystem::path& file) { return std::make_unique<StatementRefused>(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchDirectory directory;
        const auto file = directory / "settings.db";
        SettingsStore store(file);
        store.SetInt("kept", 1);
        store.Save();
        // The file holds kept = 1 from here on. The pending changes come to an emptied store with
        // new = 3, so both a deletion and an insert have to survive the failure.
        store.SetInt("kept", 2);
        store.DeleteAll();
        store.SetInt("new", 3);

        std::string message;
        {
            // The failure lives in this block, so it is lifted before the file is inspected and
            // Save is tried again.
            const auto failure = c.Inject(file);
            try {
                store.Save();
            } catch (const std::runtime_error& error) {
                // If Save does not throw, the message stays empty and the search for the file name
                // below fails.
                message = error.what();
            }
        }
        EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
        EXPECT_EQ(store.All(), (Entries{{"new", 3}}));
        // The old value is back in the file, so a deletion done before the failure was rolled
        // back.
        EXPECT_EQ(SettingsStore(file).All(), (Entries{{"kept", 1}}));

        // Nothing is set again in between: the store itself must have kept the deletion and the
        // new value. If the deletion were forgotten, kept = 1 would still be in the file.
        store.Save();
        EXPECT_EQ(SettingsStore(file).All(), (Entries{{"new", 3}}));
    }
}

TEST(SettingsStoreTest, AFileThatCannotBeOpenedThrowsNamingIt) {
    ScratchDirectory directory;
    // SQLite creates a missing file but not a missing directory, so opening has to fail.
    const auto file = directory / "missing" / "settings.db";
    try {
        SettingsStore store(file);
        ADD_FAILURE() << "opened a database in a missing directory";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

// Builds a real database, then returns its bytes with the third page overwritten; the caller puts
// them in the file. The 400 values of 100 bytes take 40,000 bytes, so bytes 8192 to 12287 lie well
// inside it. The header stays intact, so the file still passes as a database and the damage shows
// only in the integrity check.
std::string DamagedDatabase(const std::filesystem::path& file) {
    {
        SettingsStore store(file);
        for (int i = 0; i < 400; ++i) store.SetString(fmt::format("key{}", i), std::string(100, 'v'));
        store.Save();
    }
    std::string bytes = *ReadFileText(file);
    // Page 1 holds the header and schema; what follows is table pages.
    for (size_t i = 4096 * 2; i < 4096 * 3; ++i) bytes[i] = '\x5a';
    return bytes;
}

// The store closes on return, so callers can reopen the file and find the fresh value in it.
void OpensEmptyAndKeepsAFreshValue(const std::filesystem::path& file) {
    SettingsStore store(file);
    EXPECT_TRUE(store.All().empty());
    store.SetInt("fresh", 1);
    store.Save();
}

TEST(SettingsStoreTest, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* Name;
        std::function<std::string(const std::filesystem::path&)> Contents;
        std::string Reason;
    };
    const std::vector<Case> cases = {
        {"not a database", [](const std::filesystem::path&) { return std::string(5000, 'G'); },
         "file is not a database"},
        {"damaged page", DamagedDatabase, "integrity check failed: Page "},
    };
    // One directory for every case: a later damage keeps the copies of the earlier ones.
    ScratchDirectory directory;
    const auto file = directory / "settings.db";
    std::vector<std::string> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string broken = c.Contents(file);
        AtomicReplace(file, broken);
        // Kept in the order of damage, which is also the order in which the copies are compared
        // below.
        kept.push_back(broken);

        // Capturing starts after the broken file is in place, so the count covers the opening and
        // first save alone.
        LogCapture capture;
        OpensEmptyAndKeepsAFreshValue(file);

        ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
        const std::string& line = capture.Entries().back().Text;
        EXPECT_NE(line.find("\"" + file.string() + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.Reason), std::string::npos) << line;
        const auto copies = DamagedCopiesOf(file);
        ASSERT_EQ(copies.size(), kept.size());
        // Copies must match byte for byte: moving a file aside must not repair or shorten it, nor
        // replace an earlier copy.
        for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(ReadFileText(copies[i]), kept[i]);
        EXPECT_EQ(SettingsStore(file).All(), (Entries{{"fresh", 1}}));
    }
}

TEST(SettingsStoreTest, AnEmptyFileIsSaidOnceAndTheStoreStartsEmpty) {
    ScratchDirectory directory;
    const auto file = directory / "settings.db";
    // To SQLite a file of zero bytes is a valid empty database, so the test expects a warning
    // here, not the error of a corrupt file.
    AtomicReplace(file, "");
    LogCapture capture;
    OpensEmptyAndKeepsAFreshValue(file);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is empty"));
    EXPECT_EQ(SettingsStore(file).All(), (Entries{{"fresh", 1}}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "a store that was written is not empty";
}

TEST(SettingsStoreTest, StoredValuesOfNoKnownKindAreIgnoredWithAWarning) {
    ScratchDirectory directory;
    const auto file = directory / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("good", 1);
        store.Save();
    }
    // 4294967296 is two to the power 32, one more than 32 bits can hold; cut down to an int it
    // would pass as 0. The blob is neither a number nor text.
    ExecuteOnFile(file, "INSERT INTO settings VALUES ('wide', 4294967296), ('blob', x'00ff')");

    LogCapture capture;
    SettingsStore store(file);

    EXPECT_EQ(store.All(), (Entries{{"good", 1}}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"wide\""));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"blob\""));
}

std::string GenerationKey(int index) { return fmt::format("key{:03}", index); }

TEST(SettingsStoreTest, AWriterKilledDuringSavesLeavesOneWholeGeneration) {
    constexpr int keyCount = 200;
    ScratchDirectory directory;
    const auto file = directory / "settings.db";
    // Matches the 0 that GetInt gives for a missing key, so the first generation written is 1.
    int lastSeen = 0;
    // The delay before the kill differs in each round: round 7 gives 2779 microseconds and round 8
    // wraps to 176, so the kills fall at different moments of a save.
    for (int round = 0; round < 30; ++round) {
        const bool killed = RunChildAndKill(
            [&](const std::function<void()>& ready) {
                SettingsStore store(file);
                // Carries on from what the last round left in the file. The loop has no end of its
                // own; the kill is what stops it.
                for (int generation = store.GetInt(GenerationKey(0)) + 1;; ++generation) {
                    for (int i = 0; i < keyCount; ++i) store.SetInt(GenerationKey(i), generation);
                    store.Save();
                    // Comes after Save, so at least one new generation is committed in each round.
                    ready();
                }
            },
            std::chrono::microseconds((round * 397) % 3000));
        ASSERT_TRUE(killed) << "round " << round << ": the writer ended on its own";

        LogCapture capture;
        SettingsStore store(file);
        // The message is built only when the check fails, so front() is not called on an empty
        // log.
        ASSERT_EQ(capture.Count(LogLevel::Error), 0u) << "round " << round << ": " << capture.Entries().front().Text;
        // A missing key gives -1, which cannot be greater than lastSeen.
        const int generation = store.GetInt(GenerationKey(0), -1);
        // The writer had committed lastSeen + 1 before it could be killed.
        ASSERT_GT(generation, lastSeen) << "round " << round;
        const auto all = store.All();
        ASSERT_EQ(all.size(), static_cast<size_t>(keyCount)) << "round " << round;
        // A save cut in half would leave some keys at one generation and the rest at the next.
        for (const auto& [key, value] : all)
            ASSERT_EQ(value, SettingsStore::Value(generation)) << "round " << round << ", key " << key;
        lastSeen = generation;
    }
}

} // namespace
} // namespace hog

namespace hog {
namespace {

TEST(SettingsStoreTest, ASealedStoreTakesNoChangeAndTheFileKeepsTheErasedState) {
    ScratchDirectory directory;
    const auto file = directory / "settings.db";
    {
        SettingsStore store(file);
        store.SetInt("CURRENT_LEVEL", 7);
        store.SetInt("PLAYTIME", 300);
        store.Save();
        store.DeleteAll();
        // The erased state must reach the file before Seal, since nothing set or deleted
        // afterwards is taken.
        store.Save();
        store.Seal();
        LogCapture log;
        store.SetInt("PLAYTIME", 301);
        store.SetFloat("MSM_LifetimeDuration", 12.5f);
        store.SetString("HINTS", "3");
        store.DeleteKey("CURRENT_LEVEL");
        store.DeleteAll();
        // One warning for each of the three sets and two deletions, even though the store is
        // already empty and the deletions would change nothing.
        EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"PLAYTIME\" not changed"));
        EXPECT_TRUE(store.All().empty());
        // Save may still be called on a sealed store; it must not throw or bring the refused
        // values into the file.
        store.Save();
    }
    SettingsStore reopened(file);
    EXPECT_TRUE(reopened.All().empty());
    // The seal belongs to the store object and is not written to the file.
    EXPECT_FALSE(reopened.IsSealed()) << "the next run may write again";
}

} // namespace
} // namespace hog
