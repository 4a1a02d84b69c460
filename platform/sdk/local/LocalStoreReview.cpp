/*
 * Imitates a store's review flow with a card of two buttons on a canvas of its own.
 * RequestReviewFlow answers at once; LaunchReviewFlow builds the card and returns a launch object
 * that is not done yet, and a button click later fills in its result and destroys the card. The
 * card handle ties launches together: while it holds a card, another launch opens no second one.
 */
#include "platform/sdk/local/LocalStoreReview.h"

#include "platform/core/Engine.h"
#include "platform/sdk/local/CardElements.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hog {
namespace {

// Drawn over everything else the game shows.
constexpr int CardSortingOrder = 1000;

const Color Cream{0.98f, 0.94f, 0.84f, 1};
const Color Brown{0.16f, 0.1f, 0.06f, 1};
const Color Gold{0.98f, 0.76f, 0.24f, 1};

// x moves the button sideways: at 110 and -110, two buttons 200 wide leave a gap of 20 between
// them.
Button& CardButton(Scene& scene, GameObject& card, const char* name, const char* text, float x, Color fill, Color ink) {
    GameObject& object = CardElement(scene, name, card, {x, -70}, {200, 64});
    auto& image = object.AddComponent<Image>();
    image.SetColor(fill);
    auto& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    CardLabel(scene, object, text, 26, ink, {200, 64});
    return button;
}

} // namespace

// The request is already done when it is returned, so a caller that polls IsDone can go on at
// once. Flows are numbered from 1.
std::shared_ptr<ReviewFlowRequest> LocalStoreReview::RequestReviewFlow() {
    auto request = std::make_shared<ReviewFlowRequest>();
    request->IsDone = true;
    request->Info = ReviewInfo{nextFlow++};
    return request;
}

std::shared_ptr<ReviewFlowLaunch> LocalStoreReview::LaunchReviewFlow(const ReviewInfo&) {
    auto launch = std::make_shared<ReviewFlowLaunch>();
    // One card at a time, as the store shows one flow at a time.
    if (card) {
        // Done at once, with IsSuccessful left at its initial value. The card on screen belongs to
        // the earlier launch and still answers that one.
        launch->IsDone = true;
        return launch;
    }
    Engine& engine = Engine::Current();
    Scene& scene = engine.KeptScene();
    GameObject& root = scene.CreateObject("StoreReviewCard", nullptr, TransformKind::Rect);
    root.AddComponent<Canvas>().SetSortingOrder(CardSortingOrder);
    GameObject& shade = CardElement(scene, "Shade", root, {0, 0}, {0, 0});
    RectOf(shade).SetAnchorMin({0, 0});
    RectOf(shade).SetAnchorMax({1, 1});
    shade.AddComponent<Image>().SetColor({0, 0, 0, 0.55f});

    GameObject& panel = CardElement(scene, "Card", root, {0, 0}, {540, 280});
    panel.AddComponent<Image>().SetColor(Cream);
    GameObject& title = CardElement(scene, "Title", panel, {0, 70}, {500, 60});
    CardLabel(scene, title, "Rate this game", 36, Brown, {500, 60});
    GameObject& note = CardElement(scene, "Note", panel, {0, 20}, {500, 40});
    CardLabel(scene, note, "Your stars help other players find it.", 22, Brown, {500, 40});

    Button& rate = CardButton(scene, panel, "Rate", "Rate", 110, Gold, Brown);
    Button& later = CardButton(scene, panel, "NotNow", "Not now", -110, Brown, Cream);
    card.Reset(&root);
    // Both buttons hold a copy of this, and each copy keeps the launch object alive even if the
    // caller drops it.
    auto finish = [this, launch](bool successful) {
        // A second click before the card is gone must not overwrite the first answer.
        if (launch->IsDone) return;
        launch->IsDone = true;
        launch->IsSuccessful = successful;
        if (GameObject* shown = card.Get()) Engine::Current().Destroy(*shown);
    };
    rate.OnClick.Add([finish] { finish(true); });
    later.OnClick.Add([finish] { finish(false); });
    return launch;
}

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    // Reached by a value that matches none of the cases, such as one cast from a number.
    return "Unknown";
}

} // namespace hog
