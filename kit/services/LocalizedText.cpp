/*
 * Puts the words for its key on its object, and on each update compares the revision last shown
 * with the current one, so that they are looked up again only when it differs.
 */
#include "kit/services/LocalizedText.h"

#include "kit/services/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace hog {

HOG_REGISTER_COMPONENT(LocalizedText)

void LocalizedText::OnCreate() { Relabel(); }

void LocalizedText::OnUpdate() {
    if (shownRevision != Texts::Revision()) Relabel();
}

void LocalizedText::Relabel() {
    // Noted before the empty-key return, so that an object without a key is not relabelled on
    // every update.
    shownRevision = Texts::Revision();
    if (key.empty()) return;
    GameObject& object = GetGameObject();
    if (Text* text = object.GetComponent<Text>())
        text->SetText(Texts::Get(!mouseKey.empty() && !Screen::IsTouchScreen() ? mouseKey : key));
    else if (TextInput* field = object.GetComponent<TextInput>())
        field->SetCounterFormat(Texts::Get(key));
}

void LocalizedText::VisitFields(FieldVisitor& visitor) {
    visitor.Field("key", key);
    visitor.Field("mouseKey", mouseKey);
}

} // namespace hog
