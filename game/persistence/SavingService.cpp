#include "game/persistence/SavingService.h"

#include "game/level/GameLevel.h"
#include "game/shell/App.h"
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/BackgroundFileWriter.h"
#include "platform/files/MoveAside.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(SavingService)

namespace {

// One queue for the run, so that the writes of a level and of the next one land in the
// order they were made.
struct SaveWriter {
    BackgroundFileWriter Writer;
};

BackgroundFileWriter& Writer() { return Engine::Current().Statics<SaveWriter>().Writer; }

// A find's write has the rest of its frame and the next one's steps to reach the disk;
// the game waits for it there if it has not, so a find is on disk within two frames.
constexpr uint64_t FramesToWriteAFind = 1;
constexpr const char* FindMoment = "after a find";

} // namespace

std::filesystem::path SavingService::SavePath() { return Engine::Current().DataDirectory() / FileName; }

void SavingService::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

void SavingService::OnCreate() { Load(); }

void SavingService::Load() {
    if (loadedData || keptOff) return;
    // The level before may still be writing the file.
    Writer().Finish();
    std::filesystem::path path = SavePath();
    std::optional<std::string> text;
    try {
        text = ReadFileText(path);
    } catch (const FileUnreadable& e) {
        // What it holds is unknown and may be the player's finds: it stays, and this run
        // writes nothing over it.
        keptOff = true;
        Log::Error(fmt::format("save file {} could not be opened ({}); it is left as it is and this run saves nothing",
                               path.string(), e.code().message()),
                   this);
        return;
    } catch (const std::exception& e) {
        SetAside(path, e);
    }
    if (text) {
        try {
            loadedData = hog::SaveData::Deserialize(*text);
            // Levels below the current one can never be read again; keeping them would
            // make every later save rewrite them.
            loadedData->DropLevelsBelow(App::CurrentLevel());
            return;
        } catch (const std::exception& e) {
            SetAside(path, e);
        }
    }
    loadedData = hog::SaveData();
}

// Bad content may be a newer version's format: it is kept beside the save for support to
// recover, and the level starts new.
void SavingService::SetAside(const std::filesystem::path& path, const std::exception& reason) {
    if (Log::IsDevelopmentBuild()) {
        Log::Error(
            "Exception thrown while trying to deserialize save data. New save data created. Old save file removed.",
            this);
        Log::Exception(reason, this);
    }
    try {
        const std::filesystem::path aside = MoveAside(path);
        Log::Warning(fmt::format("save file {} could not be read ({}); moved aside to {}", path.string(), reason.what(),
                                 aside.string()),
                     this);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("save file {} could not be read ({}) nor moved aside: {}", path.string(), reason.what(),
                               e.what()),
                   this);
    }
}

void SavingService::Save() {
    if (!loadedData) return;
    // A find's write still under way would otherwise land after this newer one.
    FinishFindWrites();
    AtomicReplace(SavePath(), loadedData->Serialize());
}

void SavingService::RequestRecords() {
    if (gameLevel) gameLevel->MessageBus().Publish(GameMessages::SaveDataRequest{this});
}

void SavingService::LogNotWritten(const std::filesystem::path& path, const char* moment, const std::string& reason) {
    Log::Error(fmt::format("save file {} not written {}: {}", path.string(), moment, reason), this);
}

void SavingService::SaveAtMoment(const char* moment) {
    RequestRecords();
    try {
        Save();
    } catch (const std::exception& e) {
        LogNotWritten(SavePath(), moment, e.what());
    }
}

// The disk's syncs can take longer than a frame, so a find's frame only hands the file over.
void SavingService::HandleFoundObjectMessage(GameMessages::HiddenObjectFound) {
    RequestRecords();
    if (!loadedData) return;
    try {
        Writer().Replace(SavePath(), loadedData->Serialize());
        findWriteDueFrame = Time::FrameCount() + FramesToWriteAFind;
    } catch (const std::exception& e) {
        LogNotWritten(SavePath(), FindMoment, e.what());
    }
}

void SavingService::FinishFindWrites() {
    if (!findWriteDueFrame) return;
    Writer().Finish();
    findWriteDueFrame.reset();
    for (const auto& failure : Writer().TakeFailures()) LogNotWritten(failure.Path, FindMoment, failure.Reason);
}

void SavingService::OnUpdate() {
    if (findWriteDueFrame && (Time::FrameCount() >= *findWriteDueFrame || Writer().Idle())) FinishFindWrites();
}

void SavingService::OnStart() { Component::StartRoutine(StartRoutine()); }

Routine SavingService::StartRoutine() {
    // AddSaveData and LoadSaveData append this number to their key, so it has to be set before the
    // load request makes savables look up their records.
    levelIndex = App::CurrentLevel();
    if (gameLevel)
        gameLevel->MessageBus().Subscribe<GameMessages::HiddenObjectFound>(
            [this](GameMessages::HiddenObjectFound msg) { HandleFoundObjectMessage(msg); });
    // The wait of one frame gives other components time to subscribe in their own start before the
    // load request goes out.
    co_await NextFrame{};
    Load();
    if (gameLevel) gameLevel->MessageBus().Publish(GameMessages::LoadDataRequest{this});
    Log::Info("Game data loaded", this);
    // Sent after the load request, so that listeners hear of it once the savables have been asked
    // to restore themselves.
    if (gameLevel) gameLevel->MessageBus().Publish(GameMessages::GameDataLoaded{});
}

void SavingService::OnFocus(bool focused) {
    if (!focused) SaveAtMoment("at focus loss");
}

void SavingService::OnDestroy() { SaveAtMoment("when the level closed"); }

void SavingService::VisitState(StateVisitor& visitor) const {
    visitor.State("levelIndex", levelIndex);
    visitor.State("HasLoadedData", loadedData.has_value());
}

} // namespace hog
