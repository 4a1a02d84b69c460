#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace hog {

// A selectable that notifies its handlers when it is clicked while interactable.
class Button : public Selectable {
    HOG_COMPONENT(Button)
public:
    Event<> OnClick;

    void OnPointerClick() override;

    // Raised for every click of any button of the run, before the button's own handlers,
    // so one listener can answer all of them (a click sound).
    static Event<Button&>& AnyClicked();
};

} // namespace hog
