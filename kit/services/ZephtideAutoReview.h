#pragma once

#include "platform/core/Component.h"

namespace hog {

// Opens the rating dialog on chosen play days, once the session is old enough: from
// startShowingDay on, every showsEveryNDays days (only that day when 0), at most once a
// launch, until the player has been through the store's review.
class ZephtideAutoReview : public Component {
    HOG_COMPONENT(ZephtideAutoReview)
public:
    // Whether a session of that play day and age shows the dialog.
    bool ShouldShow(int day, float sessionDuration) const;

    void OnStart() override;
    void VisitFields(FieldVisitor& visitor) override;

    int startShowingDay = 0;
    int showsEveryNDays = 2;
    float showsAfterNSeconds = 120;
};

} // namespace hog
