#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <string>

namespace hog {

class Button;
class CanvasGroup;
class GameObject;
class Text;

// The moment a completed level gets before its curtain: a card over the finished scene
// with the level's time and the player's best time for the place. It comes up once the
// last find has had time to land in the list, and a tap anywhere skips the wait.
class CompletionCard : public Component {
    HOG_COMPONENT(CompletionCard)
public:
    struct Result {
        int Level = 0;
        float Seconds = 0;
        float BestSeconds = 0;
        bool NewBest = false;
    };

    // `onSkip` runs on the first tap while the card is up.
    void Show(const Result& result, std::function<void()> onSkip);
    void Hide();
    bool Shown() const;

    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    // The keys of the card's texts, one place each; {level} is the level's number, {time} a time.
    std::string titleFormat = "completion.title";
    std::string timeFormat = "completion.time";
    std::string bestFormat = "completion.best";
    std::string newBestText = "completion.newbest";

private:
    void Appear();
    void Skip();

    Handle<GameObject> card;
    Handle<CanvasGroup> group;
    Handle<GameObject> panel;
    Handle<Text> title;
    Handle<Text> time;
    Handle<Text> best;
    Handle<Button> skip;
    // Seconds for the last find's picture to reach its list entry before the card comes up.
    float appearAfter = 0.9f;
    float fadeSeconds = 0.25f;
    std::function<void()> onSkip;
    int showing = 0;
};

} // namespace hog
