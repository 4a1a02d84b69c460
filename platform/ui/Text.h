#pragma once

#include "platform/render/Alignment.h"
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
    // The size drawn: FontSize grown by the player's text size.
    float ShownFontSize() const { return static_cast<float>(fontSize) * Scale(); }
    // The player's text size for every label, 1 unless set (a larger text on a phone).
    static float Scale();
    static void SetScale(float scale);
    Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment value) { alignment = value; }
    // When the text runs taller than its rectangle, its last lines stay in the rectangle and
    // the first run out at the top, as a field that follows its typing shows them; a mask
    // over the rectangle cuts what runs out.
    bool FollowsEnd() const { return followEnd; }
    void SetFollowsEnd(bool value) { followEnd = value; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::string text;
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
    bool followEnd = false;
};

} // namespace hog
