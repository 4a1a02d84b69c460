/*
 * Survives scene loads, applies the stored sound switches and plays the click sound from one
 * listener on the click event that the buttons share.
 */
#include "game/audio/GameAudio.h"

#include "game/audio/SoundSettings.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Button.h"

namespace hog {

HOG_REGISTER_COMPONENT(GameAudio)

void GameAudio::OnCreate() {
    Engine::Current().KeepAcrossLoads(GetGameObject());
    SoundSettings::Apply();
    clickListener = Button::AnyClicked().Add([this](Button&) { Audio::PlayEffect(clickSound); });
}

void GameAudio::OnDestroy() {
    // The listener captures this component, so it must leave the shared event before the component
    // goes; 0 means it was never added.
    if (clickListener) Button::AnyClicked().Remove(clickListener);
}

void GameAudio::VisitFields(FieldVisitor& visitor) { visitor.Field("clickSound", clickSound); }

} // namespace hog
