#pragma once

#include "platform/core/Handle.h"
#include "platform/math/Vector.h"

#include <functional>
#include <string>
#include <vector>

namespace hog {

class GameObject;
class RectTransform;
class Text;

enum class FullscreenAdKind { Interstitial, Rewarded };

// What the simulated ad network draws over the game: a full-screen advert (a card with
// a countdown and a close button over a dark backdrop that takes every tap) and a banner
// strip along the bottom of the screen. It lives on a canvas above every other, kept
// across scene loads, made the first time something is shown.
class AdOverlay {
public:
    // Actions of the player on the drawn advert.
    struct Handlers {
        std::function<void()> Close;
        std::function<void()> Click;
    };

    AdOverlay() = default;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;
    // Takes the drawn adverts away with it, since their buttons call back into it.
    ~AdOverlay();

    void ShowFullscreen(FullscreenAdKind kind, Handlers handlers);
    // Seconds left to play; at zero an interstitial's close button appears (a rewarded
    // video's shows throughout).
    void SetRemaining(double seconds);
    void HideFullscreen();
    bool FullscreenVisible() const;
    bool CloseButtonVisible() const;

    // A strip the whole width of the screen and this many pixels tall.
    void ShowBanner(Color background, float heightPixels, std::function<void()> click);
    void HideBanner();
    bool BannerVisible() const;

private:
    GameObject& Root();
    void BuildFullscreen(GameObject& root);
    void BuildBanner(GameObject& root);

    // A label sized as a share of the screen height whenever an advert is shown.
    struct ScaledText {
        Handle<Text> Label;
        float Share;
    };
    Text& Scaled(Text& label, float share);

    Handle<GameObject> root;
    Handle<GameObject> fullscreen;
    Handle<RectTransform> header;
    Handle<GameObject> closeButton;
    Handle<Text> countdown;
    Handle<Text> footer;
    std::vector<ScaledText> scaledTexts;
    Handle<GameObject> banner;
    Handle<RectTransform> bannerCreative;
    std::vector<Handle<Text>> bannerTexts;
    FullscreenAdKind kind = FullscreenAdKind::Interstitial;
    Handlers fullscreenHandlers;
    std::function<void()> bannerClick;
};

} // namespace hog
