#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <atomic>
#include <memory>
#include <string>

namespace hog {

class Scene;

// What the local overlay library draws: a small card at the top of one side of the
// screen, shown while the library says the overlay is up. The library's threads only set
// the flag; the card follows it on the main thread.
class LocalOverlayBadge : public Component {
    HOG_COMPONENT(LocalOverlayBadge)
public:
    static constexpr int SortingOrder = 900;

    // The card in `scene`, right or left as `side` says, `topPadding` pixels below the top.
    static LocalOverlayBadge& Create(Scene& scene, const std::string& side, int topPadding,
                                     std::shared_ptr<const std::atomic<bool>> shown);

    void OnUpdate() override;

private:
    std::shared_ptr<const std::atomic<bool>> shown;
    Handle<GameObject> card;
};

} // namespace hog
