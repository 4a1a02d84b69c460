/*
 * Declares a component that holds one running total of level seconds, together with the typed
 * record that carries the total through the save. The component copies its total into a fresh
 * record when saving and takes it back when loading.
 */
#pragma once

#include "game/persistence/ISavable.h"
#include "platform/core/Component.h"
#include "platform/json/TypedJson.h"

#include <string>

namespace hog {

class GameLevel;

// Counts the seconds of game time spent in the level, across runs through the save file.
class LevelTimeCounter : public Component, public ISavable {
    HOG_COMPONENT(LevelTimeCounter)
public:
    struct LevelTimeData final : TypedRecord {
        static constexpr std::string_view TypeTagText = "hog.LevelTimeCounter.LevelTimeData";
        float LevelTime = 0;
        std::string_view TypeTag() const override { return TypeTagText; }
        void WriteMembers(nlohmann::ordered_json& object) const override;
        void ReadMembers(const nlohmann::ordered_json& object) override;
    };

    // Public because the level's result caption reads it directly on completion.
    float LevelTime = 0;

    const std::string& Guid() const { return guid; }
    void SetGuid(std::string value) { guid = std::move(value); }

    void Inject(Container& container) override;
    void OnCreate() override;
    void OnUpdate() override;
    void SaveData(SavingService& service) override;
    void LoadData(SavingService& service) override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    // The record is saved and looked up by this id, so it must stay the same between runs for the
    // time to be found again.
    std::string guid;
    // May be null; time requests are then not answered.
    GameLevel* gameLevel = nullptr;
};

} // namespace hog
