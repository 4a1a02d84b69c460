#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace hog {

// The player's stored settings: typed values by key. Reads and writes touch memory only;
// Save writes everything changed since the last Save to the SQLite file in one
// transaction, so the file always holds one whole saved state. Used from one thread.
class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens or creates the file and loads every value. A file that is not a readable
    // database is logged, moved aside (see MoveAside) and replaced by an empty one.
    // Other failures to open throw std::runtime_error naming the file.
    explicit SettingsStore(std::filesystem::path databasePath);
    // Unsaved changes are dropped: the engine decides when to Save.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A missing key, or one holding another kind of value, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // The value under the key, of whatever kind it holds.
    std::optional<Value> Get(std::string_view key) const;
    // A value as a log line shows it: texts quoted and cut short, NULL for what SQLite
    // stored as NULL.
    static std::string Describe(const Value& value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // From now on every change is refused with a warning, so that nothing the rest of the
    // run writes (quit steps among it) can bring back what was just erased.
    void Seal();
    bool IsSealed() const { return sealed; }

    // Throws std::runtime_error naming the file and the reason when the commit fails; the
    // changes stay pending and the next Save tries them again.
    void Save();

    // Every key with its value, sorted by key.
    std::vector<std::pair<std::string, Value>> All() const;

    const std::filesystem::path& DatabasePath() const { return databasePath; }

private:
    struct CloseDatabase {
        void operator()(sqlite3* database) const;
    };

    void Open();
    void LoadValues();
    void MoveAside(std::string_view reason);
    void Set(std::string_view key, Value value);
    bool RefusedWhileSealed(std::string_view key) const;
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path databasePath;
    std::unique_ptr<sqlite3, CloseDatabase> database;
    std::map<std::string, Value, std::less<>> values;
    // Keys set or deleted since the last Save, and whether DeleteAll came first.
    std::set<std::string, std::less<>> changedKeys;
    bool clearedAll = false;
    bool sealed = false;
};

} // namespace hog
