/*
 * Draws a simulated full-screen advert and a banner strip on one canvas, created on first use in
 * the engine's kept scene. ShowFullscreen and ShowBanner build their part when its handle is
 * empty, then set its sizes, texts and callbacks anew on each call, while hiding only switches the
 * part off. The buttons look up the stored callbacks at the moment of a tap, so one built panel
 * serves advert after advert. SetRemaining has to follow ShowFullscreen, as it ignores calls while
 * no advert is visible.
 */
#include "platform/sdk/local/AdOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace hog {
namespace {

// Above every canvas a game makes, as an advert covers the whole app.
constexpr int OverlaySortingOrder = 30000;

// The game's palette: parchment cards on dark wood, amber highlights.
constexpr Color Backdrop{0.05f, 0.03f, 0.02f, 0.92f};
constexpr Color Parchment{0.98f, 0.94f, 0.84f, 1};
constexpr Color Wood{0.16f, 0.1f, 0.06f, 1};
constexpr Color Amber{0.98f, 0.76f, 0.24f, 1};
constexpr Color Ink{0.2f, 0.13f, 0.08f, 1};
constexpr Color Cream{1, 0.92f, 0.7f, 1};

// Anchors are fractions of the parent, with 0, 0 at the bottom left. Size is added to the span
// between them: {-40, 0} with anchors from 0 to 1 leaves the parent's width less 40 pixels, and
// {0, 0} fills the span exactly.
struct Placement {
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Size;
    Vector2 Position;
    Vector2 Pivot{0.5f, 0.5f};
};

constexpr Placement Stretch() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }

// The cast holds because the object is created with TransformKind::Rect; with another kind of
// transform it would be undefined behaviour.
GameObject& Element(GameObject& parent, std::string name, const Placement& placement) {
    GameObject& object = parent.GetScene().CreateObject(std::move(name), &parent, TransformKind::Rect);
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetAnchorMin(placement.AnchorMin);
    rect.SetAnchorMax(placement.AnchorMax);
    rect.SetPivot(placement.Pivot);
    rect.SetSizeDelta(placement.Size);
    rect.SetAnchoredPosition(placement.Position);
    return object;
}

enum class TakesTaps { No, Yes };

// An image that is no raycast target lets taps through to what lies beneath. That is how a tap on
// the header or the creative still lands on the card's button.
Image& Fill(GameObject& object, Color color, TakesTaps taps) {
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(taps == TakesTaps::Yes);
    return image;
}

Text& Label(GameObject& parent, std::string name, const Placement& placement, std::string text, Color color,
            Alignment alignment = Alignment::MiddleCenter) {
    auto& label = Element(parent, std::move(name), placement).AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

// Rounds the share to whole pixels, but not below 12: on a screen 1080 pixels high 0.05 gives 54,
// while on one 200 high 0.035 gives 7 and becomes 12.
int FontPixels(float share) { return std::max(12, static_cast<int>(std::lround(Screen::Height() * share))); }

} // namespace

// The panel and the strip are children of the root, so destroying it removes both. Without a
// current engine nothing is destroyed.
AdOverlay::~AdOverlay() {
    if (GameObject* object = root.Get(); object && Engine::HasCurrent()) DestroyImmediate(*object);
}

GameObject& AdOverlay::Root() {
    if (GameObject* existing = root.Get()) return *existing;
    GameObject& object = Engine::Current().KeptScene().CreateObject("AdNetworkOverlay", nullptr, TransformKind::Rect);
    object.AddComponent<Canvas>().SetSortingOrder(OverlaySortingOrder);
    root.Reset(&object);
    return object;
}

void AdOverlay::BuildFullscreen(GameObject& parent) {
    GameObject& panel = Element(parent, "Fullscreen", Stretch());
    Fill(panel, Backdrop, TakesTaps::Yes);

    GameObject& card = Element(panel, "Card", {{0.1f, 0.08f}, {0.9f, 0.92f}, {0, 0}, {0, 0}});
    Fill(card, Parchment, TakesTaps::Yes);
    card.AddComponent<Button>().OnClick.Add([this] {
        if (fullscreenHandlers.Click) fullscreenHandlers.Click();
    });

    // The header and the close button are built with no height; ShowFullscreen sizes them before
    // the panel is switched on.
    GameObject& bar = Element(card, "Header", {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    Fill(bar, Wood, TakesTaps::No);
    header.Reset(static_cast<RectTransform*>(&bar.GetTransform()));
    Scaled(Label(bar, "Badge", {{0, 0}, {0.3f, 1}, {0, 0}, {24, 0}, {0, 0.5f}}, "Ad", Amber, Alignment::MiddleLeft),
           0.05f);
    countdown.Reset(&Scaled(Label(bar, "Countdown", {{0.3f, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, "", Cream,
                                  Alignment::MiddleCenter),
                            0.04f));

    GameObject& creative = Element(card, "Creative", {{0.06f, 0.22f}, {0.94f, 0.8f}, {0, 0}, {0, 0}});
    Fill(creative, Amber, TakesTaps::No);
    Scaled(Label(creative, "Headline", {{0, 0.45f}, {1, 1}, {-40, 0}, {0, 0}}, "Sample advert", Wood), 0.09f);
    Scaled(Label(creative, "Line", {{0, 0}, {1, 0.45f}, {-40, 0}, {0, 0}}, "Served by the simulated ad network", Ink),
           0.04f);

    footer.Reset(&Scaled(Label(card, "Footer", {{0, 0}, {1, 0.22f}, {-40, 0}, {0, 0}}, "", Ink), 0.035f));

    GameObject& close = Element(card, "Close", {{1, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1}});
    Fill(close, Amber, TakesTaps::Yes);
    close.AddComponent<Button>().OnClick.Add([this] {
        if (fullscreenHandlers.Close) fullscreenHandlers.Close();
    });
    Scaled(Label(close, "Cross", Stretch(), "X", Wood), 0.05f);

    fullscreen.Reset(&panel);
    closeButton.Reset(&close);
}

// Hands the label back so that a call can wrap Label and still store the result, as the countdown
// and the footer do.
Text& AdOverlay::Scaled(Text& label, float share) {
    scaledTexts.push_back({Handle<Text>(&label), share});
    return label;
}

void AdOverlay::ShowFullscreen(FullscreenAdKind adKind, Handlers handlers) {
    GameObject& parent = Root();
    if (!fullscreen) BuildFullscreen(parent);
    kind = adKind;
    fullscreenHandlers = std::move(handlers);

    // Sized on every show, since the window may have changed since the last advert.
    float headerHeight = std::round(Screen::Height() * 0.09f);
    // On a screen 1080 pixels high the header is 97 pixels tall (97.2 rounded), and the close
    // button a square of 97 that fits its right end.
    header->SetSizeDelta({0, headerHeight});
    GameObject* close = closeButton.Get();
    static_cast<RectTransform&>(close->GetTransform()).SetSizeDelta({headerHeight, headerHeight});
    for (const ScaledText& text : scaledTexts)
        if (Text* label = text.Label.Get()) label->SetFontSize(FontPixels(text.Share));
    footer->SetText(adKind == FullscreenAdKind::Rewarded ? "Rewarded advert: watch to the end for your reward"
                                                         : "Advert: the game goes on when it closes");
    // An interstitial starts without its close button, even if the panel was last used for a
    // rewarded video; SetRemaining brings it in.
    close->SetActive(adKind == FullscreenAdKind::Rewarded);
    fullscreen->SetActive(true);
}

void AdOverlay::SetRemaining(double seconds) {
    if (!FullscreenVisible()) return;
    // Rounded up, so the countdown reaches zero only when the time is over: 2.1 seconds left reads
    // 3, 0.2 reads 1, and negative values count as 0.
    int whole = static_cast<int>(std::ceil(std::max(0.0, seconds)));
    if (whole > 0)
        countdown->SetText(fmt::format("{} in {} s", kind == FullscreenAdKind::Rewarded ? "Reward" : "Close", whole));
    else
        countdown->SetText(kind == FullscreenAdKind::Rewarded ? "Reward earned" : "");
    closeButton->SetActive(whole == 0 || kind == FullscreenAdKind::Rewarded);
}

// The panel stays built for the next ShowFullscreen. Calling this before anything was shown is
// harmless, as the handle is then empty.
void AdOverlay::HideFullscreen() {
    if (GameObject* panel = fullscreen.Get()) panel->SetActive(false);
    fullscreenHandlers = {};
}

bool AdOverlay::FullscreenVisible() const {
    GameObject* panel = fullscreen.Get();
    return panel && panel->ActiveSelf();
}

bool AdOverlay::CloseButtonVisible() const {
    GameObject* close = closeButton.Get();
    return FullscreenVisible() && close && close->ActiveSelf();
}

void AdOverlay::BuildBanner(GameObject& parent) {
    // Anchored and pivoted on the bottom edge, so the strip grows upwards when ShowBanner sets its
    // height. The empty colour is replaced there too.
    GameObject& strip = Element(parent, "Banner", {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {0.5f, 0}});
    Fill(strip, Color{}, TakesTaps::Yes);
    strip.AddComponent<Button>().OnClick.Add([this] {
        if (bannerClick) bannerClick();
    });
    GameObject& creative = Element(strip, "Creative", {{0.5f, 0}, {0.5f, 1}, {0, 0}, {0, 0}});
    Fill(creative, Wood, TakesTaps::No);
    // Kept apart from scaledTexts, because these labels follow the height of the banner and not
    // that of the screen.
    bannerTexts.emplace_back(
        &Label(creative, "Badge", {{0, 0}, {0.2f, 1}, {0, 0}, {10, 0}, {0, 0.5f}}, "Ad", Amber, Alignment::MiddleLeft));
    bannerTexts.emplace_back(&Label(creative, "Headline", Stretch(), "Sample banner", Cream));
    bannerCreative.Reset(static_cast<RectTransform*>(&creative.GetTransform()));
    banner.Reset(&strip);
}

void AdOverlay::ShowBanner(Color background, float heightPixels, std::function<void()> click) {
    GameObject& parent = Root();
    if (!banner) BuildBanner(parent);
    bannerClick = std::move(click);
    banner->GetComponent<Image>()->SetColor(background);
    // Only the height is given, as the anchors already span the screen's width. A strip 100 pixels
    // tall gets a creative 640 wide and text of 45 pixels.
    static_cast<RectTransform&>(banner->GetTransform()).SetSizeDelta({0, heightPixels});
    // The advert itself is the standard 320 by 50 creative, centred on the strip.
    bannerCreative->SetSizeDelta({heightPixels * 6.4f, 0});
    for (const Handle<Text>& text : bannerTexts)
        if (Text* label = text.Get())
            label->SetFontSize(std::max(10, static_cast<int>(std::lround(heightPixels * 0.45f))));
    banner->SetActive(true);
}

void AdOverlay::HideBanner() {
    if (GameObject* strip = banner.Get()) strip->SetActive(false);
    bannerClick = {};
}

bool AdOverlay::BannerVisible() const {
    GameObject* strip = banner.Get();
    return strip && strip->ActiveSelf();
}

} // namespace hog
