#pragma once

#include "platform/scene/DataAsset.h"

#include <memory>
#include <string>

namespace hog {

class Sprite;

// A kind of hidden object: shared by every instance of the kind and by every level that
// uses it. Kinds compare by identity of this asset, never by label.
class HiddenObjectId : public DataAsset {
    HOG_DATA_ASSET(HiddenObjectId)
public:
    std::string Label;
    std::shared_ptr<Sprite> ObjectSprite;

    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace hog
