#pragma once

#include "platform/core/Component.h"

#include <string>

namespace hog {

// The words of its object in the player's language, read again whenever the language
// changes: a label's text, or a text field's count of characters left. A label with a
// mouse key reads that one where the player points with a mouse ("pinch" means nothing
// to a mouse).
class LocalizedText : public Component {
    HOG_COMPONENT(LocalizedText)
public:
    const std::string& Key() const { return key; }
    const std::string& MouseKey() const { return mouseKey; }
    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    void Relabel();

    std::string key;
    std::string mouseKey;
    int shownRevision = -1;
};

} // namespace hog
