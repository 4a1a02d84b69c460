/*
 * Forwards the static settings calls to one SettingsStore kept among the current engine's statics.
 * Whichever call comes first builds RunStore, which opens the database and registers the commit
 * step, and later calls reach the same store.
 */
#include "platform/settings/StoredSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

#include <fmt/format.h>
#include <memory>

namespace hog {
namespace {

struct RunStore {
    RunStore() : store(std::make_unique<SettingsStore>(Engine::Current().DataDirectory() / "settings.db")) {
        // The step captures the plain store pointer, so it does not depend on the address of
        // RunStore itself, but it must not run once RunStore is gone.
        Engine::Current().AddCommitStep([store = store.get()] {
            try {
                store->Save();
            } catch (const std::exception& e) {
                // A failed commit is logged and goes no further. The changes stay pending in the
                // store, so the next commit tries them again.
                Log::Error(fmt::format("stored settings not saved: {}", e.what()));
            }
        });
    }
    std::unique_ptr<SettingsStore> store;
};

} // namespace

SettingsStore& StoredSettings::Store() { return *Engine::Current().Statics<RunStore>().store; }

int StoredSettings::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float StoredSettings::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void StoredSettings::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void StoredSettings::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void StoredSettings::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool StoredSettings::HasKey(std::string_view key) { return Store().HasKey(key); }
std::optional<SettingsStore::Value> StoredSettings::Get(std::string_view key) { return Store().Get(key); }
void StoredSettings::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void StoredSettings::DeleteAll() { Store().DeleteAll(); }
std::vector<std::string> StoredSettings::Keys() {
    std::vector<std::string> keys;
    // All returns a copy, so the keys are a snapshot that later writes do not alter.
    for (auto& [key, value] : Store().All()) keys.push_back(key);
    return keys;
}
// Unlike the commit step, this lets the exception of a failed commit reach the caller.
void StoredSettings::Save() { Store().Save(); }
void StoredSettings::Seal() { Store().Seal(); }

} // namespace hog
