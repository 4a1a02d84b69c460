#pragma once

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace hog {

// A text label; the backend draws it with the default font.
class Text : public Graphic {
    HOG_COMPONENT(Text)
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // In canvas units (screen pixels on a screen-space canvas).
    int FontSize() const { return fontSize; }
    void SetFontSize(int value);
    Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment value) { alignment = value; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::string text;
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
};

} // namespace hog
