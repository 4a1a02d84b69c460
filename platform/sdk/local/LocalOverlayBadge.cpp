/*
 * Builds a small labelled card in a top corner of the screen and drives its visibility from a
 * shared flag. Create lays out the canvas and the card, leaves the card hidden and hands the flag
 * to the component on the root. From then on OnUpdate polls the flag and shows the card for
 * NoticeSeconds after the flag turns true, or until it turns false if that comes first.
 */
#include "platform/sdk/local/LocalOverlayBadge.h"

#include "platform/core/Scene.h"
#include "platform/sdk/local/CardElements.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hog {

LocalOverlayBadge& LocalOverlayBadge::Create(Scene& scene, const std::string& side, int topPadding,
                                             std::shared_ptr<const std::atomic<bool>> shown) {
    GameObject& root = scene.CreateObject("LocalOverlay", nullptr, TransformKind::Rect);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    canvas.SetReferenceResolution(ReferenceResolution);
    GameObject& card = CardElement(scene, "Card", root, {0, 0}, CardSize);
    const float x = side == "right" ? 1.0f : 0.0f;
    RectOf(card).SetAnchorMin({x, 1});
    RectOf(card).SetAnchorMax({x, 1});
    RectOf(card).SetPivot({x, 1});
    RectOf(card).SetAnchoredPosition({side == "right" ? -EdgeMargin : EdgeMargin, -static_cast<float>(topPadding)});
    card.AddComponent<Image>().SetColor({0.12f, 0.2f, 0.3f, 0.92f});
    CardLabel(scene, card, "Studio overlay", 22, {0.9f, 0.95f, 1, 1}, CardSize);
    card.SetActive(false);

    auto& badge = root.AddComponent<LocalOverlayBadge>();
    badge.shown = std::move(shown);
    badge.card.Reset(&card);
    return badge;
}

void LocalOverlayBadge::OnUpdate() {
    const bool up = shown && shown->load();
    const double now = Time::UnscaledTimeSinceStart();
    // Only the change from false to true starts the notice; a flag that stays true does not extend
    // it.
    if (up && !wasUp) noticeEnds = now + NoticeSeconds;
    wasUp = up;
    const bool saying = up && now < noticeEnds;
    if (card && card->ActiveSelf() != saying) card->SetActive(saying);
}

} // namespace hog
