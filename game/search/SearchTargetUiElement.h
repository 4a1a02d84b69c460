#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class GameObject;
class Image;
class Text;

// One entry of the search list: the kind's picture and its found and total counts. An
// entry whose every instance is found is dimmed and shows its completed mark.
class SearchTargetUiElement : public Component {
    HOG_COMPONENT(SearchTargetUiElement)
public:
    Image* IconRenderer() const { return iconRenderer.Get(); }
    Text* CountLabel() const { return countLabel.Get(); }
    bool IsCompleted() const { return completed; }
    void SetCompleted(bool value);
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    // How much of its colour a completed entry's picture and count keep.
    static constexpr float CompletedAlpha = 0.4f;

private:
    Handle<Image> iconRenderer;
    Handle<Text> countLabel;
    Handle<GameObject> completedMark;
    bool completed = false;
};

// The objects found over all kinds, as text and as a fill bar.
class GeneralCounter : public Component {
    HOG_COMPONENT(GeneralCounter)
public:
    Text* CounterText() const { return counterText.Get(); }
    Image* ProggressBar() const { return proggressBar.Get(); }
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<Text> counterText;
    Handle<Image> proggressBar;
};

} // namespace hog
