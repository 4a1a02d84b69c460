#pragma once

#include "game/level/GameMessages.h"
#include "game/persistence/SaveData.h"
#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hog {

class GameLevel;

// Reads the level save file, writes it back after every find (on the save writer's
// thread, on disk by the end of the next frame), at focus loss and when the level goes, and gives the level's savables
// record access under the current level.
class SavingService : public Component {
    HOG_COMPONENT(SavingService)
public:
    static constexpr const char* FileName = "save.txt";

    const std::optional<hog::SaveData>& LoadedData() const { return loadedData; }
    static std::filesystem::path SavePath();
    int LevelIndex() const { return levelIndex; }

    template <class T>
    void AddSaveData(const std::string& key, const std::string& secondaryKey, const T& data) {
        Load();
        if (loadedData) loadedData->SetSaveData(key + std::to_string(levelIndex), secondaryKey, data);
    }
    template <class T>
    std::optional<T> LoadSaveData(const std::string& key, const std::string& secondaryKey) {
        Load();
        if (!loadedData) return std::nullopt;
        return loadedData->GetSaveData<T>(key + std::to_string(levelIndex), secondaryKey);
    }

    // Writes the store to the file, replacing it whole and atomically, after the finds'
    // writes still under way. Throws when the write fails; the store in memory stays as it is.
    void Save();
    void HandleFoundObjectMessage(GameMessages::HiddenObjectFound msg);

    void Inject(Container& container) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;
    void VisitState(StateVisitor& visitor) const override;

private:
    void Load();
    void SetAside(const std::filesystem::path& path, const std::exception& reason);
    // Asks every savable to write its record, then writes the file; a failed write is
    // logged and the next saving moment tries again.
    void SaveAtMoment(const char* moment);
    // Asks every savable of the level to write its record into the store.
    void RequestRecords();
    void LogNotWritten(const std::filesystem::path& path, const char* moment, const std::string& reason);
    // Waits for the finds' writes and logs each that failed.
    void FinishFindWrites();
    Routine StartRoutine();

    std::optional<hog::SaveData> loadedData;
    GameLevel* gameLevel = nullptr;
    // The file could not be opened; nothing of this run may replace it.
    bool keptOff = false;
    int levelIndex = 0;
    // The frame by which the last find's write must be on disk; none once it is.
    std::optional<uint64_t> findWriteDueFrame;
};

} // namespace hog
