#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace hog {

// An on/off switch that flips when clicked; its mark graphic shows only while on.
class Toggle : public Selectable {
    HOG_COMPONENT(Toggle)
public:
    // Raised with the new value whenever the value changes.
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    // Changes the value and its mark without raising OnValueChanged.
    void SetIsOnWithoutNotify(bool value);

    Graphic* Mark() const { return mark.Get(); }
    void SetMark(Graphic* graphic);

    void OnPointerClick() override;
    void OnEnable() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    void ShowMark();

    bool isOn = false;
    Handle<Graphic> mark;
};

} // namespace hog
