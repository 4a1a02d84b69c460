/*
 * Keeps the count of uses and the rule for spending them. SpendUse is the gate a hint passes
 * before its effect: it refuses a running hint, asks for a rewarded video when none are left, and
 * otherwise takes one use and saves. Saving goes through HintService, and the messages go out on
 * the bus of the level found by Inject.
 */
#include "game/hints/HintBase.h"

#include "game/hints/HintCount.h"
#include "game/hints/HintService.h"
#include "game/level/GameLevel.h"
#include "game/level/GameMessages.h"
#include "platform/core/Container.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"

namespace hog {

void HintBase::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

MessageBus* HintBase::Bus() const { return gameLevel ? &gameLevel->MessageBus() : nullptr; }

void HintBase::IncreaseAmount(int count) { availableCount = AddToHintCount(availableCount, count); }

void HintBase::IncrementAvailableCount() {
    IncreaseAmount(1);
    SaveCounts();
}

void HintBase::TryAddFromRv() {
    MessageBus* bus = Bus();
    if (!bus) {
        Log::Error("HintBase: no GameLevel in the level's container; no rewarded video can be asked for", this);
        return;
    }
    // The facade keeps the callback for the run, so it must not outlive this hint's level.
    Handle<HintBase> self(this);
    bus->Publish(GameMessages::RvRequest{[self] {
        if (HintBase* hint = self.Get()) hint->IncrementAvailableCount();
    }});
}

// With one use left, the first call stores 0 and returns true; the next asks for a video and
// returns false. The reward only adds a use, so the player has to use the hint again.
bool HintBase::SpendUse() {
    if (isActive) return false;
    if (availableCount <= 0) {
        TryAddFromRv();
        return false;
    }
    // Taken off before saving, because the save reads the live count.
    --availableCount;
    SaveCounts();
    return true;
}

void HintBase::SaveCounts() {
    try {
        HintService::ForceSave();
    } catch (const std::exception& e) {
        Log::Exception(e, this);
    }
}

void HintBase::SetAdvertBlocking(bool blocking) {
    // The hint names itself as the blocker, so the later release refers to the same object.
    if (MessageBus* bus = Bus()) bus->Publish(GameMessages::RegisterAdvBlocker{this, blocking});
}

void HintBase::VisitFields(FieldVisitor& visitor) { visitor.Field("icon", icon); }

void HintBase::VisitState(StateVisitor& visitor) const {
    visitor.State("AvailableCount", availableCount);
    visitor.State("IsActive", isActive);
    visitor.State("RemainingTime", remainingTime);
}

} // namespace hog
