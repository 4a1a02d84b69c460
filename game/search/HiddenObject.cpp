/*
 * Keeps a found flag for a placed object and ties it to whether its game object is active.
 * SaveData writes the flag under the object's guid, and LoadData passes the stored value through
 * SetFoundState, so a restored find looks the same as a fresh one. The guid must be the same at
 * saving and at loading.
 */
#include "game/search/HiddenObject.h"

#include "game/persistence/SavingService.h"
#include "game/search/HiddenObjectId.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(HiddenObject)

namespace {
// The constant exists for its initializer, which registers the record type during static
// initialization.
[[maybe_unused]] const bool registeredRecord = TypedJson::Register<HiddenObject::HiddenObjectData>();
}

void HiddenObject::HiddenObjectData::WriteMembers(nlohmann::ordered_json& object) const { object["IsFound"] = IsFound; }

void HiddenObject::HiddenObjectData::ReadMembers(const nlohmann::ordered_json& object) {
    // A missing key or a value that is not a boolean throws, rather than reading as not found.
    IsFound = object.at("IsFound").get<bool>();
}

void HiddenObject::SetFoundState(bool state) {
    IsFound = state;
    GetGameObject().SetActive(!state);
}

void HiddenObject::OnStart() {
    // The kind is shared: the first instance that starts gives a kind without a picture its own.
    if (!id || id->ObjectSprite) return;
    if (auto* renderer = GetGameObject().GetComponent<SpriteRenderer>()) id->ObjectSprite = renderer->GetSprite();
}

void HiddenObject::SaveData(SavingService& service) {
    HiddenObjectData record;
    record.IsFound = IsFound;
    service.AddSaveData("", guid, record);
}

void HiddenObject::LoadData(SavingService& service) {
    auto record = service.LoadSaveData<HiddenObjectData>("", guid);
    // Without a record the object keeps its current flag and active state.
    if (!record) return;
    if (record->IsFound) Log::Info("Deserialized found state for object " + GetGameObject().Name(), this);
    SetFoundState(record->IsFound);
}

void HiddenObject::VisitFields(FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("guid", guid);
}

void HiddenObject::VisitState(StateVisitor& visitor) const {
    visitor.State("IsFound", IsFound);
    visitor.State("Kind", id ? id->ContentPath() : std::string());
}

} // namespace hog
