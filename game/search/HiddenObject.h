#pragma once

#include "game/persistence/ISavable.h"
#include "platform/core/Component.h"
#include "platform/json/TypedJson.h"

#include <memory>
#include <string>

namespace hog {

class HiddenObjectId;

// A findable instance of a kind, placed on a picture of the scene. Found instances are
// switched off, so they can neither be seen nor tapped again.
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

    void OnStart() override;
    void SaveData(SavingService& service) override;
    void LoadData(SavingService& service) override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    std::shared_ptr<HiddenObjectId> id;
    std::string guid;
};

} // namespace hog
