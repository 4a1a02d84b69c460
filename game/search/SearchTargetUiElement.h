#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class Image;
class Text;

// One entry of the search list: the kind's picture and its found and total counts.
class SearchTargetUiElement : public Component {
    HOG_COMPONENT(SearchTargetUiElement)
public:
    Image* IconRenderer() const { return iconRenderer.Get(); }
    Text* CountLabel() const { return countLabel.Get(); }
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<Image> iconRenderer;
    Handle<Text> countLabel;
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
