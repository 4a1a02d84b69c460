/*
 * Holds the developer's switches and actions and lists them in the debug panel. Instance keeps the
 * one object in the engine's statics and registers it on first use, with callbacks that point back
 * to it. The switches only set flags here, while the actions reach out to the search service, the
 * ads facade and the stored data.
 */
#include "game/tools/DebugOptions.h"

#include "game/ads/Advertisment.h"
#include "game/persistence/SavingService.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "kit/services/ZephtideFeedbackManager.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/debug/DebugOptionRegistry.h"
#include "platform/settings/StoredSettings.h"

#include <fmt/format.h>

#include <filesystem>

namespace hog {

// Keeps the options and the mark that they are listed together, so both last equally long.
struct DebugOptions::State {
    DebugOptions Options;
    bool Listed = false;
};

DebugOptions& DebugOptions::Instance() {
    State& state = Engine::Current().Statics<State>();
    if (!state.Listed) {
        // Set before Add, so a call to Instance during registration would not list the options
        // twice.
        state.Listed = true;
        // The callbacks keep this address, so the State must stay in place for as long as the
        // panel can call them.
        DebugOptions* options = &state.Options;
        DebugOptionRegistry::Add(DebugOptionSet{
            PanelName,
            {
                {"IsUiEnabled", [options] { return options->IsUiEnabled(); },
                 [options](bool on) { options->SetIsUiEnabled(on); }},
                {"IsBonusButtonsEnabled", [options] { return options->IsBonusButtonsEnabled(); },
                 [options](bool on) { options->SetIsBonusButtonsEnabled(on); }},
            },
            {
                {"FinishLevel", [options] { options->FinishLevel(); }},
                {"ResetSaves", [options] { options->ResetSaves(); }},
                {"DisableAdv", [options] { options->DisableAdv(); }},
                {"EnableAdv", [options] { options->EnableAdv(); }},
            },
        });
    }
    return state.Options;
}

void DebugOptions::FinishLevel() {
    HiddenObjectsSearchService* search = Engine::Current().FindObjectOfType<HiddenObjectsSearchService>();
    if (!search) {
        Log::Warning("FinishLevel: this scene has no search service, so there is no level to finish");
        return;
    }
    search->FindAll();
}

void DebugOptions::ResetSaves() {
    // At once rather than at the end of the frame: its destruction step writes the file,
    // which must happen before the file goes, not after.
    if (SavingService* saving = Engine::Current().FindObjectOfType<SavingService>(IncludeInactive::Yes))
        DestroyImmediate(*saving);
    std::error_code error;
    // With an error_code this overload reports failure instead of throwing, and a file that does
    // not exist is no error. A failed deletion is logged and the rest of the reset still runs.
    std::filesystem::remove(SavingService::SavePath(), error);
    if (error)
        Log::Error(fmt::format("ResetSaves: save file {} not deleted: {}", SavingService::SavePath().string(),
                               error.message()));
    ZephtideFeedbackManager::EraseKeptFeedback();
    StoredSettings::DeleteAll();
    StoredSettings::Save();
    // The quit steps still to run would otherwise store play time and the like again.
    StoredSettings::Seal();
    Application::Quit();
}

// The setting names the absence of ads, so the value is turned round: disabling ads passes true.
void DebugOptions::DisableAdv() { Advertisment::SetNoAdsModeEnabled(true); }

void DebugOptions::EnableAdv() { Advertisment::SetNoAdsModeEnabled(false); }

} // namespace hog
