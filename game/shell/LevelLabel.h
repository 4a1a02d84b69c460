#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace hog {

class Text;

// Shows which level is played, counted from 1 as players count, so a scene that comes
// round again still tells its level apart.
class LevelLabel : public Component {
    HOG_COMPONENT(LevelLabel)
public:
    void OnStart() override;
    // A change of language relabels it at once.
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<Text> label;
    // The text's key; {level} is the level's number.
    std::string format = "level.label";
    int shownRevision = -1;
};

} // namespace hog
