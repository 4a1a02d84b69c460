/*
 * Hides a findable object in one of its spots and keeps whether it was found. On creation it
 * answers the level's roll call from then on and moves to the spot chosen from the level number
 * and its guid, so the spot itself is not saved. The found flag and the game object's active state
 * change together, whether a tap or a loaded save causes it. A move keeps the authored place
 * first, so that spot 0 can be shown again.
 */
#include "game/search/HiddenObject.h"

#include "game/level/GameLevel.h"
#include "game/persistence/SavingService.h"
#include "game/search/HiddenObjectId.h"
#include "game/shell/App.h"
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"

#include <fmt/format.h>

#include <stdexcept>

namespace hog {

HOG_REGISTER_COMPONENT(HiddenObject)

namespace {
[[maybe_unused]] const bool registeredRecord = TypedJson::Register<HiddenObject::HiddenObjectData>();
}

void HiddenObject::HiddenObjectData::WriteMembers(nlohmann::ordered_json& object) const { object["IsFound"] = IsFound; }

void HiddenObject::HiddenObjectData::ReadMembers(const nlohmann::ordered_json& object) {
    // Both at() and get<bool>() throw on a missing key or a value of another type, so a malformed
    // record does not pass as "not found".
    IsFound = object.at("IsFound").get<bool>();
}

void HiddenObject::SetFoundState(bool state) {
    IsFound = state;
    GetGameObject().SetActive(!state);
}

HidingSpot HiddenObject::PlaceNow() const {
    HidingSpot place{SpotPlacement::Of(GetTransform())};
    // The cover is left empty, so going back to spot 0 removes the last cover and makes none.
    if (auto* renderer = GetGameObject().GetComponent<SpriteRenderer>()) place.sortingOrder = renderer->SortingOrder();
    if (auto* outline = GetGameObject().GetComponent<PolygonCollider2D>()) place.paths = outline->Paths();
    return place;
}

void HiddenObject::ShowSpot(size_t index) {
    // Checked before anything is changed, so a bad index leaves the object where it was. With two
    // entries in spots, indices 0 to 2 are valid.
    if (index >= SpotCount())
        throw std::out_of_range(
            fmt::format("{}: no spot {}, it has {}", GetGameObject().DescribeForLog(), index, SpotCount()));
    // Spot 0 is wherever the object stands while in it, so a change made there is kept.
    if (currentSpot == 0) authored = PlaceNow();
    // Index 2 reads spots[1]. The authored place is set by now: the object starts in spot 0, so
    // the first move away has stored it.
    const HidingSpot& spot = index == 0 ? *authored : spots[index - 1];
    spot.Place(GetTransform());
    if (auto* renderer = GetGameObject().GetComponent<SpriteRenderer>()) renderer->SetSortingOrder(spot.sortingOrder);
    if (auto* outline = GetGameObject().GetComponent<PolygonCollider2D>()) outline->SetPaths(spot.paths);
    ShowCover(spot.cover);
    currentSpot = index;
}

// The cover is the object's sibling, not its child: it stays in the picture once the
// object is found and switched off.
void HiddenObject::ShowCover(const std::optional<SpotCover>& cover) {
    if (GameObject* old = coverObject.Get()) Engine::Current().DestroyImmediate(*old);
    coverObject.Reset();
    if (!cover) return;
    GameObject& self = GetGameObject();
    GameObject& made = self.GetScene().CreateObject(self.Name() + " cover", self.Parent());
    cover->Place(made.GetTransform());
    auto& renderer = made.AddComponent<SpriteRenderer>();
    renderer.SetSprite(cover->sprite);
    renderer.SetSortingOrder(cover->sortingOrder);
    coverObject.Reset(&made);
}

void HiddenObject::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

// At creation, before any component of the level starts: the hints gather the scene's
// pictures (the spot's cover among them) and the camera and the flight see the spot's place.
void HiddenObject::OnCreate() {
    if (gameLevel) {
        // The subscription holds a handle, not this, so a roll call made after the object is
        // destroyed finds null and adds nothing.
        Handle<HiddenObject> self(this);
        gameLevel->MessageBus().Subscribe<GameMessages::HiddenObjectRollCall>(
            [self](GameMessages::HiddenObjectRollCall call) {
                HiddenObject* object = self.Get();
                // A switched-off object stays out of the table, and the search service then
                // ignores it.
                if (object && object->GetGameObject().ActiveInHierarchy()) call.Objects->Add(object->Id(), object);
            });
    }
    // With a play order of 10 and three spots, levels below 10 give spot 0, where the object
    // already stands, and level 12 gives spot 1 or 2.
    const size_t spot = ChooseSpot(App::CurrentLevel(), App::PlayOrderLength(), guid, SpotCount());
    if (spot != 0) ShowSpot(spot);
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
    if (!record) return;
    if (record->IsFound) Log::Info("Deserialized found state for object " + GetGameObject().Name(), this);
    // Applied for false as well, so loading can switch a found object back on. No find is
    // published; the search service recounts once the data is loaded.
    SetFoundState(record->IsFound);
}

void HiddenObject::VisitFields(FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("guid", guid);
    visitor.Field("spots", spots);
}

void HiddenObject::VisitState(StateVisitor& visitor) const {
    visitor.State("IsFound", IsFound);
    visitor.State("Kind", id ? id->ContentPath() : std::string());
    visitor.State("Spot", static_cast<int>(currentSpot));
}

} // namespace hog
