#pragma once

#include "game/persistence/ISavable.h"
#include "game/search/HidingSpot.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/json/TypedJson.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hog {

class GameLevel;
class HiddenObjectId;

// A findable instance of a kind, placed on a picture of the scene. Found instances are
// switched off, so they can neither be seen nor tapped again. Besides the place it was
// authored in (spot 0) it may have other hiding spots; a place that comes round again in
// the play order hides it in another one.
class HiddenObject : public Component, public ISavable {
    HOG_COMPONENT(HiddenObject)
public:
    struct HiddenObjectData final : TypedRecord {
        static constexpr std::string_view TypeTagText = "hog.HiddenObject.HiddenObjectData";
        bool IsFound = false;
        std::string_view TypeTag() const override { return TypeTagText; }
        void WriteMembers(nlohmann::ordered_json& object) const override;
        void ReadMembers(const nlohmann::ordered_json& object) override;
    };

    bool IsFound = false;

    HiddenObjectId* Id() const { return id.get(); }
    void SetId(std::shared_ptr<HiddenObjectId> kind) { id = std::move(kind); }
    const std::string& Guid() const { return guid; }
    void SetGuid(std::string value) { guid = std::move(value); }

    void SetFoundState(bool state);

    // The spots besides the authored one, which is spot 0.
    const std::vector<HidingSpot>& Spots() const { return spots; }
    size_t SpotCount() const { return spots.size() + 1; }
    size_t CurrentSpot() const { return currentSpot; }
    // Moves the object to that spot: its transform, sorting order and tap outline, and the
    // spot's cover in place of the last one's. Throws std::out_of_range past the last spot.
    void ShowSpot(size_t index);

    void Inject(Container& container) override;
    void OnCreate() override;
    void OnStart() override;
    void SaveData(SavingService& service) override;
    void LoadData(SavingService& service) override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    HidingSpot PlaceNow() const;
    void ShowCover(const std::optional<SpotCover>& cover);

    std::shared_ptr<HiddenObjectId> id;
    std::string guid;
    std::vector<HidingSpot> spots;
    size_t currentSpot = 0;
    // Spot 0, as it was when the object last left it.
    std::optional<HidingSpot> authored;
    Handle<GameObject> coverObject;
    GameLevel* gameLevel = nullptr;
};

} // namespace hog
