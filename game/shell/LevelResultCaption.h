#pragma once

#include "platform/core/Component.h"

#include <string>

namespace hog {

class Fader;
class GameLevel;

// When the level is completed, writes the level's number and its time on the curtain
// that closes over it.
class LevelResultCaption : public Component {
    HOG_COMPONENT(LevelResultCaption)
public:
    void Inject(Container& container) override;
    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;

    // "1:05" for 65.4 seconds; whole hours show as "1:02:03".
    static std::string FormatTime(float seconds);

private:
    void ShowResult();

    GameLevel* gameLevel = nullptr;
    Fader* fader = nullptr;
    // {0} is the level's number, {1} its time.
    std::string format = "Level {0} complete in {1}";
};

} // namespace hog
