#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace hog {

class AudioClip;

// The sound of the whole run, in the bootstrap scene and kept across loads: applies the
// player's stored sound switches and answers every button click with a click.
class GameAudio : public Component {
    HOG_COMPONENT(GameAudio)
public:
    void OnCreate() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::shared_ptr<AudioClip> clickSound;
    int clickListener = 0;
};

} // namespace hog
