#pragma once

#include "game/level/GameMessages.h"
#include "game/level/HiddenObjectTable.h"
#include "game/level/MessageBus.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/routines/Routine.h"

namespace hog {

class PolygonCollider2D;

// The level root: owns the level's bus and playing-area outline, calls the level's hidden
// objects together on the bus at its start (it starts after every other component of the
// level) and turns the level's completion into the request to load the next one.
class GameLevel : public Component {
    HOG_COMPONENT(GameLevel)
public:
    int UpdateOrder() const override { return 100; }

    hog::MessageBus& MessageBus() { return messageBus; }
    PolygonCollider2D* ConfinerCollider() const { return confinerCollider.Get(); }
    const HiddenObjectTable& HiddenObjects() const { return hiddenObjects; }
    bool DebugMessageBug() const { return messageBus.DebugMessages; }
    void SetDebugMessageBug(bool value) { messageBus.DebugMessages = value; }

    // A new table of every hidden object of the level on an active object.
    HiddenObjectTable GetAllHiddenObjects();
    void HandleLevelCompletion(GameMessages::LevelCompleted msg);
    // The level's number and the seconds spent in it, as the level's time counter answers;
    // throws std::runtime_error when no active counter does.
    GameMessages::LevelTime AskLevelTime();

    void OnStart() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    bool ShellListens() const;
    // Publishes LoadNextLevel as soon as the shell listens to this level's bus.
    void RequestNextLevel();
    Routine RequestNextLevelOnceTheShellListens();

    hog::MessageBus messageBus;
    Handle<PolygonCollider2D> confinerCollider;
    HiddenObjectTable hiddenObjects;
};

} // namespace hog
