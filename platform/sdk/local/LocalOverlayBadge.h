#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector.h"

#include <atomic>
#include <memory>
#include <string>

namespace hog {

class Scene;

// What the local overlay library draws: a small card at the top of one side of the
// screen, in the game's scaled interface, for a few seconds after the overlay comes up
// (when it has something to say); the rest of the time the overlay draws nothing and
// takes no tap. The library's threads only set the flag; the card follows it on the main
// thread.
class LocalOverlayBadge : public Component {
    HOG_COMPONENT(LocalOverlayBadge)
public:
    static constexpr int SortingOrder = 900;
    // The interface's own reference size, so that the card scales as the game's does.
    static constexpr Vector2 ReferenceResolution{1280, 720};
    static constexpr double NoticeSeconds = 4;
    static constexpr Vector2 CardSize{210, 56};
    // From the side of the screen the card is on.
    static constexpr float EdgeMargin = 12;

    // The card in `scene`, right or left as `side` says, `topPadding` pixels below the top.
    static LocalOverlayBadge& Create(Scene& scene, const std::string& side, int topPadding,
                                     std::shared_ptr<const std::atomic<bool>> shown);

    void OnUpdate() override;

private:
    std::shared_ptr<const std::atomic<bool>> shown;
    Handle<GameObject> card;
    bool wasUp = false;
    double noticeEnds = 0;
};

} // namespace hog
