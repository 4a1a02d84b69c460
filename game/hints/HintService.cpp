/*
 * Moves the hint counts between the live hints and the stored record. Two events shared by the
 * whole run connect it to its callers: one makes a live service write its hints' counts, the other
 * makes it read them again. The static methods raise these events only when somebody listens, so
 * they also work in a level without hints.
 */
#include "game/hints/HintService.h"

#include "game/hints/EyeHint.h"
#include "game/hints/HandHint.h"
#include "game/hints/HintButton.h"
#include "game/hints/HintCount.h"
#include "game/hints/MapHint.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

#include <string>

namespace hog {

HOG_REGISTER_COMPONENT(HintService)

namespace {

HintService::Statics& HintServiceStatics() { return Engine::Current().Statics<HintService::Statics>(); }

} // namespace

Event<>& HintService::OnSavedCountModified() { return HintServiceStatics().OnSavedCountModified; }
Event<>& HintService::OnSaveForced() { return HintServiceStatics().OnSaveForced; }

void HintService::ForceSave() {
    if (OnSaveForced().HasHandlers()) OnSaveForced().Raise();
}

void HintService::IncreaseAllBonusesCount(int amount) {
    if (Log::IsDevelopmentBuild()) Log::Info("Increasing all bonuses. Amount: " + std::to_string(amount));
    // Without a readable record the counts start from zero, so each becomes the amount itself.
    // Stored counts of 2, 0 and 5 with an amount of 3 become 5, 3 and 8.
    HintServiceData data{amount, amount, amount};
    if (auto stored = HintServiceData::Read())
        data = {AddToHintCount(stored->HandCount, amount), AddToHintCount(stored->MapCount, amount),
                AddToHintCount(stored->EyeCount, amount)};
    try {
        data.Write();
    } catch (const std::exception& e) {
        // The record stays in the settings and is committed at the next save.
        Log::Exception(e);
    }
    // Raised after a failed commit too, since the new record is already in the settings, where
    // LoadData reads it.
    if (OnSavedCountModified().HasHandlers()) OnSavedCountModified().Raise();
}

void HintService::SaveData() {
    // A hint the scene does not wire keeps its stored count.
    HintServiceData data = HintServiceData::Read().value_or(HintServiceData{});
    if (HandHint* hand = handHint.Get()) data.HandCount = hand->AvailableCount();
    if (MapHint* map = mapHint.Get()) data.MapCount = map->AvailableCount();
    if (EyeHint* eye = eyeHint.Get()) data.EyeCount = eye->AvailableCount();
    data.Write();
}

// The stored counts replace the live ones, so a live change that was not saved before this is
// lost. Without a record the hints keep the counts they have.
void HintService::LoadData() {
    auto stored = HintServiceData::Read();
    if (!stored) return;
    if (EyeHint* eye = eyeHint.Get()) eye->SetAvailableCount(stored->EyeCount);
    if (HandHint* hand = handHint.Get()) hand->SetAvailableCount(stored->HandCount);
    if (MapHint* map = mapHint.Get()) map->SetAvailableCount(stored->MapCount);
}

void HintService::OnStart() {
    // Loaded before the buttons are bound, so that a button meets its hint with the stored count
    // already in place.
    LoadData();
    // A button whose hint is not wired is still initialized, with null.
    if (HintButton* button = mapButton.Get()) button->Initialize(mapHint.Get());
    if (HintButton* button = handButton.Get()) button->Initialize(handHint.Get());
    if (HintButton* button = eyeButton.Get()) button->Initialize(eyeHint.Get());
    savedCountModifiedId = OnSavedCountModified().Add([this] { LoadData(); });
    saveForcedId = OnSaveForced().Add([this] { SaveData(); });
}

void HintService::OnDestroy() {
    // Both handlers capture this and the events outlast the level, so they have to be removed
    // here.
    OnSavedCountModified().Remove(savedCountModifiedId);
    OnSaveForced().Remove(saveForcedId);
}

void HintService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("mapHint", mapHint);
    visitor.Field("handHint", handHint);
    visitor.Field("eyeHint", eyeHint);
    visitor.Field("mapButton", mapButton);
    visitor.Field("handButton", handButton);
    visitor.Field("eyeButton", eyeButton);
}

} // namespace hog
