/*
 * Keeps the search list and the overall counter in step with the search service. Initialization
 * makes one list entry per kind from a prototype, and a forced update rewrites all labels at once.
 * A find instead sends a copy of the object's picture from the scene to its entry, and the labels
 * change when it lands. The numbers are read from the search service at the moment they are shown,
 * so no counts are stored here.
 */
#include "game/search/UiService.h"

#include "game/comfort/ComfortSettings.h"
#include "game/level/GameLevel.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectId.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "game/search/ImageToSpriteSync.h"
#include "game/search/SearchTargetUiElement.h"
#include "game/search/UiUtilities.h"
#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/StateVisitor.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTweens.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(UiService)

void UiService::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

void UiService::OnStart() {
    // The prototype serves just as a pattern for the entries and must not show up in the list
    // itself.
    if (SearchTargetUiElement* prototype = elementPrototype.Get()) prototype->GetGameObject().SetActive(false);
    if (!gameLevel) {
        Log::Error("UiService: no GameLevel in the level's container", this);
        return;
    }
    MessageBus& bus = gameLevel->MessageBus();
    bus.Subscribe<GameMessages::GameLevelInitialization>(
        [this](GameMessages::GameLevelInitialization msg) { HandleInitialization(msg); });
    bus.Subscribe<GameMessages::HiddenObjectFound>(
        [this](GameMessages::HiddenObjectFound msg) { HandleHiddenObjectClick(msg); });
    bus.Subscribe<GameMessages::ForceUpdateUI>([this](GameMessages::ForceUpdateUI msg) { HandleForceUiUpdate(msg); });
}

SearchTargetUiElement* UiService::EntryOf(const HiddenObjectId* kind) const {
    for (auto& [k, entry] : searchList)
        if (k == kind) return entry.Get();
    return nullptr;
}

void UiService::HandleInitialization(GameMessages::GameLevelInitialization msg) {
    SearchTargetUiElement* prototype = elementPrototype.Get();
    if (!msg.objects || !prototype) return;
    // The copies go beside the prototype, so they share its parent's layout.
    Transform* container = prototype->GetTransform().Parent();
    for (auto& [kind, instances] : *msg.objects) {
        GameObject& copy = Instantiate(prototype->GetGameObject(), container);
        auto* entry = copy.GetComponent<SearchTargetUiElement>();
        if (Image* icon = entry->IconRenderer()) icon->SetSprite(kind ? kind->ObjectSprite : nullptr);
        if (Text* label = entry->CountLabel()) label->SetText(fmt::format("0/{0}", instances.size()));
        copy.SetActive(true);
        // The handle lets later updates skip an entry that has been destroyed.
        searchList.push_back({kind, Handle<SearchTargetUiElement>(entry)});
    }
    // Reads totals the search service sets in its own handler of this message. That service
    // subscribes at creation, ahead of this one, so they are ready.
    SetGeneralCounterValue();
}

void UiService::SetEntryLabel(SearchTargetUiElement& entry, const HiddenObjectId* kind) {
    HiddenObjectsSearchService* search = m_searchService.Get();
    const HiddenObjectsSearchService::Counts* counts = search ? search->FoundCountsOf(kind) : nullptr;
    // Without a search service, or for a kind it does not count, the label stays as it is.
    if (!counts) return;
    if (Text* label = entry.CountLabel()) label->SetText(fmt::format("{0}/{1}", counts->x, counts->y));
    // At 3 of 3 the entry is completed, at 2 of 3 it is not. Passing false as well brings a dimmed
    // entry back when a load lowers the count.
    entry.SetCompleted(counts->y > 0 && counts->x >= counts->y);
}

void UiService::SetGeneralCounterValue() {
    HiddenObjectsSearchService* search = m_searchService.Get();
    GeneralCounter* general = counter.Get();
    if (!search || !general) return;
    int found = search->FoundObjectsCount;
    int all = search->AllObjectsCount();
    if (Text* text = general->CounterText()) text->SetText(fmt::format("{0}/{1}", found, all));
    if (Image* bar = general->ProggressBar()) {
        // A level without objects shows an empty bar rather than dividing by zero.
        float progress = all > 0 ? std::clamp(static_cast<float>(found) / static_cast<float>(all), 0.0f, 1.0f) : 0.0f;
        // The text jumps to the new number at once; the bar takes a second to follow.
        Tweens::Property<&Image::FillAmount, &Image::SetFillAmount>(*bar, progress, 1.0f);
    }
}

void UiService::HandleForceUiUpdate(GameMessages::ForceUpdateUI) {
    SetGeneralCounterValue();
    for (auto& [kind, entry] : searchList)
        if (SearchTargetUiElement* e = entry.Get()) SetEntryLabel(*e, kind);
}

void UiService::HandleHiddenObjectClick(GameMessages::HiddenObjectFound msg) {
    if (msg.ClickedObject) AnimateFoundObject(*msg.ClickedObject);
}

void UiService::AnimateFoundObject(HiddenObject& obj) {
    Transform* canvas = m_canvas.Get();
    SearchTargetUiElement* entry = EntryOf(obj.Id());
    ScrollRect* scroll = scrollRect.Get();
    RectTransform* iconRect =
        entry && entry->IconRenderer() ? dynamic_cast<RectTransform*>(&entry->IconRenderer()->GetTransform()) : nullptr;
    // A flight needs all of these. If one is missing, the find still shows in the labels straight
    // away, as there will be no landing to update them.
    if (!m_imagePrefab || !canvas || !entry || !scroll || !iconRect) {
        Log::Warning("UiService: the list is not wired for flights; the entry is updated without one", this);
        if (entry) SetEntryLabel(*entry, obj.Id());
        SetGeneralCounterValue();
        return;
    }
    GameObject& picture = Instantiate(*m_imagePrefab, canvas);
    if (Image* image = picture.GetComponent<Image>()) image->SetSprite(obj.Id() ? obj.Id()->ObjectSprite : nullptr);
    if (auto* sync = picture.GetComponent<ImageToSpriteSync>()) {
        // The object is already switched off by now, but its renderer still tells where the
        // picture has to start.
        sync->Target = obj.GetGameObject().GetComponent<SpriteRenderer>();
        sync->Sync();
    }

    float centred = UiUtilities::GetElementCenteredScroll(*scroll, *iconRect, 0);
    // The steps below run later, when the picture or the entry may be gone, so they hold handles
    // and look again. The kind is merely compared by address.
    Handle<GameObject> flying(&picture);
    Handle<RectTransform> target(iconRect);
    Handle<SearchTargetUiElement> landing(entry);
    const HiddenObjectId* kind = obj.Id();

    // The comfort settings decide the flight's length; the scroll before it and the pulse after it
    // keep their fixed times.
    const float seconds = ComfortSettings::MotionSeconds(duration);
    Tweens::NewSequence({.Target = &picture})
        .Append(
            Tweens::Property<&ScrollRect::HorizontalNormalizedPosition, &ScrollRect::SetHorizontalNormalizedPosition>(
                *scroll, centred, 0.2f))
        // The landing point is read once the list has stopped scrolling.
        .Append(seconds, [this, flying, target, seconds] { return StartFlight(flying, target, seconds); })
        .AppendCallback([this, flying, landing, kind] {
            if (GameObject* landed = flying.Get()) landed->SetActive(false);
            SearchTargetUiElement* element = landing.Get();
            if (!element) return;
            // A pulse still running from an earlier landing is finished first. Otherwise the new
            // one would start from a half-grown scale and return to that instead of the entry's
            // normal size.
            Tweens::KillAll(element->GetTransform(), KillMode::Complete);
            TweenSettings pulse;
            // Two yoyo loops are one swell to 1.1 and one return.
            pulse.Loops = 2;
            pulse.Looping = LoopType::Yoyo;
            Tweens::LocalScale(element->GetTransform(), {1.1f, 1.1f, 1.1f}, 0.15f, pulse);
            // The count is read at landing: if two objects of a kind are found in quick
            // succession, the first to land may already show 2/3.
            SetEntryLabel(*element, kind);
            SetGeneralCounterValue();
            // Finds shown without a flight, or whose entry is gone at landing, are not counted.
            ++flightsLanded;
        });
}

Tween UiService::StartFlight(Handle<GameObject> flying, Handle<RectTransform> target, float seconds) {
    GameObject* pictureObject = flying.Get();
    RectTransform* icon = target.Get();
    auto* rect = pictureObject ? dynamic_cast<RectTransform*>(&pictureObject->GetTransform()) : nullptr;
    // The picture or the icon may have gone during the scroll; an empty tween is returned then.
    if (!rect || !icon) return {};
    // The picture stays on the canvas while it flies: under the entry it would be clipped by
    // the list's viewport until it reached the list. It lands on the icon's rectangle on
    // screen: the icon's own size at the icon's scale relative to the canvas, so that the
    // scale counts once.
    Vector2 size = rect->Size();
    Vector3 start = rect->Position();
    // Moving the anchors changes what the stored size and offset mean, so both are put back
    // afterwards and the picture does not jump. With the anchors together in one point, the size
    // delta is the size itself, so the tween below can aim at the icon's size.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSize(size);
    rect->SetPosition(start);
    Vector3 iconScale = icon->LossyScale();
    Vector3 canvasScale = rect->Parent() ? rect->Parent()->LossyScale() : Vector3{1, 1, 1};
    // With the icon at scale 1 and the canvas at 2, the picture needs a local scale of 0.5 to
    // match the icon on screen.
    Vector3 landingScale{iconScale.x / canvasScale.x, iconScale.y / canvasScale.y, iconScale.z / canvasScale.z};
    Vector3 corners[4];
    icon->GetWorldCorners(corners);
    // The picture's pivot lands on the same point of the icon's rectangle.
    Vector2 pivot = rect->Pivot();
    // Corner 0 is the lower left and corner 2 the upper right. With corners at (100, 50) and (180,
    // 130) and a pivot of (0.5, 0.5), the landing point is (140, 90).
    Vector3 landingPoint{corners[0].x + pivot.x * (corners[2].x - corners[0].x),
                         corners[0].y + pivot.y * (corners[2].y - corners[0].y), icon->Position().z};
    TweenSettings flight;
    flight.Curve = foundAnimationCurve;
    // Size, scale and position run side by side for the same time, so they arrive together; the
    // animation curve shapes the path alone.
    return Tweens::NewSequence({.Target = pictureObject})
        .Append(RectTweens::SizeDelta(*rect, icon->Size(), seconds))
        .Join(Tweens::LocalScale(*rect, landingScale, seconds))
        .Join(Tweens::Position(*rect, landingPoint, seconds, flight));
}

void UiService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("elementPrototype", elementPrototype);
    visitor.Field("m_searchService", m_searchService);
    visitor.Field("m_imagePrefab", m_imagePrefab);
    visitor.Field("m_canvas", m_canvas);
    visitor.Field("scrollRect", scrollRect);
    visitor.Field("counter", counter);
    visitor.Field("duration", duration);
    visitor.Field("foundAnimationCurve", foundAnimationCurve);
}

void UiService::VisitState(StateVisitor& visitor) const {
    visitor.State("Entries", searchList.size());
    visitor.State("FlightsLanded", flightsLanded);
}

} // namespace hog
