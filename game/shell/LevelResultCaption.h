#pragma once

#include "platform/core/Component.h"

#include <string>

namespace hog {

class Fader;
class GameLevel;

// When the level is completed, gives the completion its moment on the completion card
// (the level's time against the player's best in this place, kept in the stored
// settings), and writes the level's number and its time on the curtain that closes over
// it.
class LevelResultCaption : public Component {
    HOG_COMPONENT(LevelResultCaption)
public:
    void Inject(Container& container) override;
    void OnCreate() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;

    // "1:05" for 65.4 seconds; whole hours show as "1:02:03".
    static std::string FormatTime(float seconds);
    // The stored-settings key of the best time in a place (a level scene's name).
    static std::string BestTimeKey(const std::string& place);

private:
    void ShowResult(float momentSeconds);
    void ShowMoment(float levelTime);

    GameLevel* gameLevel = nullptr;
    Fader* fader = nullptr;
    // The caption's key; {level} is the level's number, {time} its time.
    std::string format = "level.caption";
};

} // namespace hog
