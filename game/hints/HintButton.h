#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace hog {

class Button;
class GameObject;
class HintBase;
class Image;
class Text;

// The on-screen button of one hint: pressing it uses the hint; its label shows the uses
// left ("x3") or, while the hint runs, the time left ("00:29"); a badge shows when a
// rewarded video can refill an empty hint.
class HintButton : public Component {
    HOG_COMPONENT(HintButton)
public:
    void Activate();
    void Initialize(HintBase* boundHint);
    HintBase* Hint() const { return hint.Get(); }

    // The running time as the label shows it: minutes and seconds, the fraction dropped.
    static std::string FormatRemainingTime(float seconds);

    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    Handle<Button> button;
    Handle<Text> label;
    Handle<GameObject> rvHint;
    Handle<Image> icon;
    Handle<HintBase> hint;
    int lastCount = -1;
};

} // namespace hog
