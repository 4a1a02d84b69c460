/*
 * Stores keyed settings of three kinds, whole number, decimal and text, in a one-table SQLite file
 * with a copy in memory. The constructor opens and checks the file and loads the rows it can use;
 * a corrupt file is moved aside and a new one started. Reads are answered from memory, and changes
 * are made there too, leaving marks in changedKeys and clearedAll. Save writes what is marked in
 * one transaction, so changes not followed by a Save are lost. After Seal, changes are refused but
 * Save still works.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/files/DataSync.h"
#include "platform/files/MoveAside.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace hog {
namespace {

// Carries the SQLite code beside the message, so that the constructor can tell a corrupt file from
// other failures.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int sqliteCode, std::string sqliteReason, const std::string& message)
        : std::runtime_error(message),
          code(sqliteCode),
          reason(std::move(sqliteReason)) {}

    // These are primary result codes. Extended codes, which Open leaves off, would not compare
    // equal.
    bool IsCorruption() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }
    const std::string& Reason() const { return reason; }

private:
    int code;
    std::string reason;
};

[[noreturn]] void Fail(int code, std::string reason, const std::filesystem::path& file, std::string_view doing) {
    const std::string message = fmt::format("Settings database \"{}\": cannot {}: {}", file.string(), doing, reason);
    throw SqliteError(code, std::move(reason), message);
}

[[noreturn]] void Fail(sqlite3* database, const std::filesystem::path& file, std::string_view doing) {
    Fail(sqlite3_errcode(database), sqlite3_errmsg(database), file, doing);
}

void Execute(sqlite3* database, const std::filesystem::path& file, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(database, file, fmt::format("run \"{}\"", sql));
}

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Statement Prepare(sqlite3* database, const std::filesystem::path& file, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        Fail(database, file, fmt::format("prepare \"{}\"", sql));
    return Statement(statement);
}

// Resets the statement and drops its bindings, so that Save can run it again for the next key.
void StepToDone(sqlite3* database, const std::filesystem::path& file, sqlite3_stmt* statement, std::string_view doing) {
    if (sqlite3_step(statement) != SQLITE_DONE) Fail(database, file, doing);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// The text is fetched before its length, as fetching may convert the value and change the byte
// count. Using the count keeps zero bytes inside a text.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// SQLITE_STATIC means SQLite takes no copy, so the text must stay unchanged until the statement
// has stepped. In Save the strings live in changedKeys and values, which its loop does not alter.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Damage anywhere in the file, not only in the pages the first read touches.
void CheckIntegrity(sqlite3* database, const std::filesystem::path& file) {
    Statement check = Prepare(database, file, "PRAGMA quick_check(1)");
    if (sqlite3_step(check.get()) != SQLITE_ROW) Fail(database, file, "check integrity");
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict == "ok") return;
    // The verdict spans lines, headed by a "*** in database main ***" banner; the log wants one line.
    std::string reason = "integrity check failed:";
    size_t start = 0;
    while (start < verdict.size()) {
        // Take a verdict of "*** x ***", a newline and "bad page", 18 characters in all. The first
        // line ends at 9 and is left out as a banner; the second search finds no newline, so min
        // gives 18, and start becomes 19 and ends the loop.
        const size_t end = std::min(verdict.find('\n', start), verdict.size());
        const std::string_view line(verdict.data() + start, end - start);
        if (!line.starts_with("***")) reason += fmt::format(" {}", line);
        start = end + 1;
    }
    Fail(SQLITE_CORRUPT, reason, file, "check integrity");
}

} // namespace

void SettingsStore::CloseDatabase::operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }

SettingsStore::SettingsStore(std::filesystem::path path) : databasePath(std::move(path)) {
    // SQLite takes an empty file for an empty database; the settings it held are gone all the same.
    std::error_code unsized;
    if (std::filesystem::is_regular_file(databasePath, unsized) &&
        std::filesystem::file_size(databasePath, unsized) == 0 && !unsized)
        Log::Warning(
            fmt::format("Settings database \"{}\" is empty; starting with no stored settings", databasePath.string()));
    try {
        Open();
    } catch (const SqliteError& error) {
        // A locked file, for one, is not a corrupt one: its settings may be intact, so it stays in
        // place and the error goes to the caller.
        if (!error.IsCorruption()) throw;
        // The connection is closed before the file moves, and rows that LoadValues read before it
        // met the damage are dropped.
        database.reset();
        values.clear();
        MoveAside(error.Reason());
        Open();
    }
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::Open() {
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(databasePath.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a connection even when opening fails; owning it before the check gets
    // it closed as well.
    database.reset(handle);
    if (opened != SQLITE_OK)
        Fail(opened, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(opened), databasePath, "open");
    // Another process holding the file briefly (a second game instance, a backup) is waited for.
    sqlite3_busy_timeout(database.get(), 2000);
    // A rollback journal with full sync: commits are rare and small, so the write speed of
    // WAL buys nothing, and at rest the database is the one file, which is what a broken
    // one is moved aside as.
    Execute(database.get(), databasePath, "PRAGMA journal_mode=DELETE");
    Execute(database.get(), databasePath, "PRAGMA synchronous=FULL");
    // Comes before the table is created or read, so that no setting is taken from a file that
    // fails the check.
    CheckIntegrity(database.get(), databasePath);
    // No declared type for value: each row keeps the storage class it was written with,
    // which is its kind.
    Execute(database.get(), databasePath,
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    LoadValues();
}

void SettingsStore::LoadValues() {
    Statement select = Prepare(database.get(), databasePath, "SELECT key, value FROM settings");
    int stepped;
    while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        switch (sqlite3_column_type(select.get(), 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(select.get(), 1);
            // 2147483648, one above the int range, is warned about and skipped. Its row stays in
            // the file until the key is set or deleted, or everything is deleted, and Save runs.
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                Log::Warning(fmt::format("Stored setting \"{}\" in \"{}\" holds {}, outside the 32-bit range; ignored",
                                         key, databasePath.string(), number));
                break;
            }
            values.emplace(std::move(key), static_cast<int>(number));
            break;
        }
        case SQLITE_FLOAT:
            // Save binds a float as a double, which holds its value exactly, so the cast gives
            // back what was set.
            values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select.get(), 1)));
            break;
        case SQLITE_TEXT: values.emplace(std::move(key), ColumnText(select.get(), 1)); break;
        // SQLite stores a NaN double as NULL, and no other value is written as NULL.
        case SQLITE_NULL: values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN()); break;
        default:
            Log::Warning(
                fmt::format("Stored setting \"{}\" in \"{}\" holds binary data; ignored", key, databasePath.string()));
            break;
        }
    }
    // The loop also ends on an error; without this test a half-read table would pass for a whole
    // one.
    if (stepped != SQLITE_DONE) Fail(database.get(), databasePath, "read the settings");
}

void SettingsStore::MoveAside(std::string_view reason) {
    std::filesystem::path aside;
    try {
        // A journal left with it belongs to the broken file, never to the new one.
        aside = hog::MoveAside(databasePath, {"-journal"});
    } catch (const std::exception& error) {
        // This leaves the constructor, so no new database is started over a file that could not be
        // moved.
        throw std::runtime_error(fmt::format("Settings database \"{}\" is corrupt ({}) and cannot be moved aside: {}",
                                             databasePath.string(), reason, error.what()));
    }
    Log::Error(
        fmt::format("Settings database \"{}\" is corrupt ({}); moved it to \"{}\" and starting with no stored settings",
                    databasePath.string(), reason, aside.string()));
}

// Null both for an absent key and for a value of another kind, as kinds are not converted: after
// SetInt with 3, GetFloat with a default of 1.5 returns 1.5.
template <class T>
const T* SettingsStore::Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

std::optional<SettingsStore::Value> SettingsStore::Get(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

// A text of 41 bytes is cut to its first 40 and marked with dots. A NaN is shown as NULL, the form
// it has in the database.
std::string SettingsStore::Describe(const Value& value) {
    constexpr size_t shownCharacters = 40;
    if (const auto* text = std::get_if<std::string>(&value))
        return text->size() <= shownCharacters ? fmt::format("the text \"{}\"", *text)
                                               : fmt::format("the text \"{}...\"", text->substr(0, shownCharacters));
    if (const auto* number = std::get_if<float>(&value))
        return std::isnan(*number) ? "NULL" : fmt::format("the decimal {}", *number);
    return fmt::format("{}", std::get<int>(value));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool SettingsStore::RefusedWhileSealed(std::string_view key) const {
    if (!sealed) return false;
    Log::Warning(fmt::format("Stored setting \"{}\" not changed: the stored settings were erased and take no more "
                             "changes until the game starts again",
                             key));
    return true;
}

// Nothing here lifts the seal again. Marks made earlier remain, so a Save after DeleteAll and Seal
// still erases the rows.
void SettingsStore::Seal() { sealed = true; }

// The mark holds the key and not the value, which Save looks up when it runs; setting a key three
// times before a Save writes it once.
void SettingsStore::Set(std::string_view key, Value value) {
    if (RefusedWhileSealed(key)) return;
    values.insert_or_assign(std::string(key), std::move(value));
    changedKeys.emplace(key);
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) const { return values.contains(key); }

void SettingsStore::DeleteKey(std::string_view key) {
    if (RefusedWhileSealed(key)) return;
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
    // Marked even when not loaded, so that a stored row that was ignored goes too.
    changedKeys.emplace(key);
}

void SettingsStore::DeleteAll() {
    if (RefusedWhileSealed("*")) return;
    values.clear();
    // Save empties the table first, so earlier marks have nothing left to do. Keys set after this
    // are marked anew and written after the emptying, in the same transaction.
    changedKeys.clear();
    clearedAll = true;
}

void SettingsStore::Save() {
    if (!clearedAll && changedKeys.empty()) return;
    sqlite3* handle = database.get();
    // Takes the write lock at the start, waiting up to the 2000 ms set in Open if another process
    // holds it. It stands outside the try, since there is nothing to roll back if it fails.
    Execute(handle, databasePath, "BEGIN IMMEDIATE");
    try {
        if (clearedAll) Execute(handle, databasePath, "DELETE FROM settings");
        Statement write = Prepare(handle, databasePath, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        Statement erase = Prepare(handle, databasePath, "DELETE FROM settings WHERE key = ?1");
        for (const std::string& key : changedKeys) {
            const auto found = values.find(key);
            // A marked key with no value was deleted. Deleting a row that does not exist is no
            // error.
            if (found == values.end()) {
                BindText(erase.get(), 1, key);
                StepToDone(handle, databasePath, erase.get(), fmt::format("delete \"{}\"", key));
                continue;
            }
            BindText(write.get(), 1, key);
            std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    // The bind call picks the storage class, and LoadValues reads the kind back
                    // from it, so the two must change together.
                    if constexpr (std::is_same_v<T, int>)
                        sqlite3_bind_int(write.get(), 2, value);
                    else if constexpr (std::is_same_v<T, float>)
                        sqlite3_bind_double(write.get(), 2, value);
                    else
                        BindText(write.get(), 2, value);
                },
                found->second);
            StepToDone(handle, databasePath, write.get(), fmt::format("write \"{}\"", key));
        }
        Execute(handle, databasePath, "COMMIT");
    } catch (...) {
        // A failed COMMIT may have ended the transaction already.
        if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        // The marks are still set, so a later Save tries the same changes again.
        throw;
    }
    changedKeys.clear();
    clearedAll = false;
    DataWritten();
}

// A copy that includes changes not saved yet.
std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::All() const {
    return {values.begin(), values.end()};
}

} // namespace hog
