/*
 * Picks one of two strings by whether the screen is a touch screen and writes it into the Text on
 * the same object; without a Text nothing happens.
 */
#include "platform/ui/DeviceText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Text.h"

namespace hog {

HOG_REGISTER_COMPONENT(DeviceText)

void DeviceText::OnCreate() {
    if (Text* text = GetGameObject().GetComponent<Text>()) text->SetText(Screen::IsTouchScreen() ? touchText : mouseText);
}

void DeviceText::VisitFields(FieldVisitor& visitor) {
    visitor.Field("touchText", touchText);
    visitor.Field("mouseText", mouseText);
}

} // namespace hog
