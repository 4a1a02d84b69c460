#pragma once

#include "platform/settings/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

// The running engine's stored settings, as game code reads and writes them. Values go
// to memory; the engine commits them at Save, at focus loss and at quit.
class StoredSettings {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static std::optional<SettingsStore::Value> Get(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every key, sorted.
    static std::vector<std::string> Keys();
    static void Save();
    // Refuses every later change of this run (see SettingsStore::Seal).
    static void Seal();
    // The run's store, opened on first use from "settings.db" in the data directory.
    static SettingsStore& Store();
};

} // namespace hog
