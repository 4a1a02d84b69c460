#pragma once

#include "game/level/GameMessages.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/curves/AnimationCurve.h"

#include <memory>
#include <utility>
#include <vector>

namespace hog {

class GameLevel;
class GeneralCounter;
class HiddenObject;
class HiddenObjectId;
class HiddenObjectsSearchService;
class Prefab;
class RectTransform;
class ScrollRect;
class SearchTargetUiElement;
class Transform;
class Tween;

// The search list along the bottom of a search level: one entry per kind with its found
// and total counts, the general counter, and the flight of each found object's picture
// into its entry.
class UiService : public Component {
    HOG_COMPONENT(UiService)
public:
    void HandleInitialization(GameMessages::GameLevelInitialization msg);
    void HandleForceUiUpdate(GameMessages::ForceUpdateUI msg);
    void HandleHiddenObjectClick(GameMessages::HiddenObjectFound msg);
    void AnimateFoundObject(HiddenObject& obj);

    // The entry of a kind, or null.
    SearchTargetUiElement* EntryOf(const HiddenObjectId* kind) const;

    void Inject(Container& container) override;
    void OnStart() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    void SetGeneralCounterValue();
    void SetEntryLabel(SearchTargetUiElement& entry, const HiddenObjectId* kind);
    // Moves the picture onto the canvas's centre anchors and flies it onto the icon where
    // the icon is now; an inactive tween when either is gone.
    Tween StartFlight(Handle<GameObject> flying, Handle<RectTransform> target, float seconds);

    GameLevel* gameLevel = nullptr;
    Handle<SearchTargetUiElement> elementPrototype;
    std::vector<std::pair<HiddenObjectId*, Handle<SearchTargetUiElement>>> searchList;
    Handle<HiddenObjectsSearchService> m_searchService;
    std::shared_ptr<Prefab> m_imagePrefab;
    Handle<Transform> m_canvas;
    Handle<ScrollRect> scrollRect;
    Handle<GeneralCounter> counter;
    float duration = 0.6f;
    AnimationCurve foundAnimationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    int flightsLanded = 0;
};

} // namespace hog
