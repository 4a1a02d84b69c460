#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace hog {

class GameLevel;
class MessageBus;
class Sprite;

// What the three hints share: the uses the player owns, the time left while a timed
// hint runs, and the rule every use follows (spend one, or ask for a rewarded video).
class HintBase : public Component {
public:
    int AvailableCount() const { return availableCount; }
    const std::shared_ptr<Sprite>& Icon() const { return icon; }
    bool IsActive() const { return isActive; }
    float RemainingTime() const { return remainingTime; }

    // Uses the hint: the spending rule, then the kind's own effect.
    virtual void Enable() = 0;

    // These two change the live count only; the next save stores it.
    void SetAvailableCount(int count) { availableCount = count; }
    void IncreaseAmount(int count);
    // One more use, stored at once: the reward of a watched video.
    void IncrementAvailableCount();
    // Asks the level for a rewarded video whose reward adds one use to this hint.
    void TryAddFromRv();

    void Inject(Container& container) override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

protected:
    // The first steps of every use: true when a use was spent and the effect is to run.
    bool SpendUse();
    // Tells the level's advert pacing that this hint holds interstitials back, or no longer.
    void SetAdvertBlocking(bool blocking);
    // Null when the level's container had no level root.
    MessageBus* Bus() const;

    GameLevel* gameLevel = nullptr;
    float remainingTime = 0;
    int availableCount = 0;
    bool isActive = false;

private:
    // Stores the live counts; a failure is logged and the count stays as it is.
    void SaveCounts();

    std::shared_ptr<Sprite> icon;
};

} // namespace hog
