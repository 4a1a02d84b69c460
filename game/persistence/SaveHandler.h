#pragma once

#include "game/level/GameMessages.h"
#include "game/persistence/ISavable.h"
#include "platform/core/Component.h"

#include <vector>

namespace hog {

class GameLevel;

// Asks every savable on its object and below it to write or read its record when the
// saving service says so.
class SaveHandler : public Component {
    HOG_COMPONENT(SaveHandler)
public:
    void HandleSaveRequest(GameMessages::SaveDataRequest msg);
    void HandleLoadRequest(GameMessages::LoadDataRequest msg);

    void Inject(Container& container) override;
    void OnCreate() override;
    void VisitState(StateVisitor& visitor) const override;

private:
    GameLevel* level = nullptr;
    std::vector<ISavable*> savables;
};

} // namespace hog
