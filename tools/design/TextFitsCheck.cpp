/*
 * Lays out the labels of a scene with the words they may show and reports words that lack a glyph
 * or do not fit. Labels are gathered first: the list cells' counts, then other texts, with samples
 * taken from their key, the table of code-filled labels or their own words. The samples are then
 * tried over the languages, text sizes and screens. They read the language shown through `Texts`,
 * which is shared state, so it is switched before words are fetched and put back at the end.
 */
#include "tools/design/TextFitsCheck.h"

#include "game/search/SearchTargetUiElement.h"
#include "kit/services/LocalizedText.h"
#include "kit/services/TextSize.h"
#include "kit/services/Texts.h"
#include "platform/backend/render/TextRaster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Alignment.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tools/design/ReachabilityCheck.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>
#include <utility>

namespace hog {
namespace {

// Room for rounding where a text is exactly as large as its box.
constexpr float TolerancePixels = 0.5f;

// A text a label may show, named by its key, in the language shown.
struct Sample {
    std::string Key;
    // Called only after the language is switched, so the words are looked up anew for each
    // language instead of being fixed when the sample is made.
    std::function<std::string()> Words;
    // Words that are the same in every language are tried once.
    bool SameInEveryLanguage = false;
};

Sample Plain(std::string key) {
    return {key, [key] { return Texts::Get(key); }};
}

// Each value is a name and its text, as in "level" and "99", and goes to the format as a named
// argument. The lambda copies the pairs but not the characters they point to, so these must
// outlive the sample, as string literals do.
template <class... Values>
Sample Filled(std::string key, Values... values) {
    return {key, [key, values...] { return Texts::Format(key, fmt::arg(values.first, values.second)...); }};
}

using Value = std::pair<const char*, const char*>;

// Labels that the game's code fills, by their path in the scene, with the longest values
// the code puts into them.
const std::map<std::string, std::vector<Sample>>& CodeFilledLabels() {
    // Built on the first call and kept; the samples hold functions, so no language is fixed here.
    static const std::map<std::string, std::vector<Sample>> labels = [] {
        std::vector<Sample> results;
        for (int stars = 0; stars <= 3; ++stars) results.push_back(Plain(fmt::format("minigame.result.{}", stars)));
        Value level{"level", "99"}, time{"time", "59:59"};
        return std::map<std::string, std::vector<Sample>>{
            {"PauseMenu/Panel/Card/Buttons/Sound/Label", {Plain("menu.sound.on"), Plain("menu.sound.off")}},
            {"PauseMenu/Panel/Card/Buttons/Music/Label", {Plain("menu.music.on"), Plain("menu.music.off")}},
            {"PauseMenu/Panel/Card/Buttons/Language/Label",
             {{"menu.language",
               [] { return Texts::Format("menu.language", fmt::arg("language", Texts::Get("language.name"))); }}}},
            {"PauseMenu/Panel/Card/Buttons/TextSize/Label", {Filled("menu.textsize", Value{"percent", "150"})}},
            {"PauseMenu/Panel/Card/Buttons/LeftHanded/Label",
             {Plain("menu.lefthanded.on"), Plain("menu.lefthanded.off")}},
            {"PauseMenu/Panel/Card/Buttons/LessMotion/Label",
             {Plain("menu.lessmotion.on"), Plain("menu.lessmotion.off")}},
            {"PauseMenu/Panel/Card/Buttons/Vibration/Label", {Plain("menu.vibration.on"), Plain("menu.vibration.off")}},
            {"Level/Canvas/LevelNumber/Label", {Filled("level.label", level)}},
            {"Level/Canvas/Result/Card/Title", results},
            {"Privacy/Screen/Form/Card/Face/Links/Link/Label",
             {Filled("privacy.partner", Value{"partner", "Sim Attribution"})}},
            {"Curtain/Caption", {Filled("level.caption", level, time)}},
            {"Curtain/Message", {Plain("level.loadfailure")}},
            {"ProjectContext/CompletionCard/Card/Panel/Title", {Filled("completion.title", level)}},
            {"ProjectContext/CompletionCard/Card/Panel/Time", {Filled("completion.time", time)}},
            {"ProjectContext/CompletionCard/Card/Panel/Best",
             {Filled("completion.best", time), Plain("completion.newbest")}},
            {"ProjectContext/MessageLine/Card/Text", {Plain("advert.none"), Plain("advert.early")}},
            {"ProjectContext/NotificationBanner/Card/Title",
             {Plain("notification.new.title"), Plain("notification.missed.title"), Plain("notification.quick.title")}},
            {"ProjectContext/NotificationBanner/Card/Text",
             {Plain("notification.new.text"), Plain("notification.missed.text"), Plain("notification.quick.text")}},
        };
    }();
    return labels;
}

// The key on the object comes first, then the table by path, then the text as it stands; a text
// with none of these gives no samples.
std::vector<Sample> SamplesOf(const Scene& scene, const Text& text) {
    const GameObject& object = text.GetGameObject();
    if (const auto* localized = object.GetComponent<LocalizedText>()) {
        std::vector<Sample> samples{Plain(localized->Key())};
        if (!localized->MouseKey().empty()) samples.push_back(Plain(localized->MouseKey()));
        return samples;
    }
    if (auto found = CodeFilledLabels().find(scene.PathOf(object)); found != CodeFilledLabels().end())
        return found->second;
    // Words that are the same in every language (a title, a count): as the scene shows them.
    if (text.GetText().empty()) return {};
    std::string shown = text.GetText();
    return {{"the text \"" + shown + "\"", [shown] { return shown; }, true}};
}

// A label to try: its text component, its path, what it may show.
struct Label {
    const Text* Shown;
    std::string Path;
    std::vector<Sample> Samples;
    // A cell of a scrolling list may lie off the screen until scrolled to.
    bool Scrolls = false;
};

// Edges may pass the outer box by the tolerance on each side; both boxes must be in the same units
// and from the same origin.
bool Inside(const Rect& inner, const Rect& outer, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.width <= outer.x + outer.width + tolerance &&
           inner.y + inner.height <= outer.y + outer.height + tolerance;
}

// The picture behind a label that shows where its box ends: a button's or a card's.
const RectTransform* BackingOf(const Text& text) {
    const GameObject* parent = text.GetGameObject().Parent();
    // Only the direct parent counts. A null result, also for a parent whose transform is no
    // RectTransform, makes `Misfit` leave out the test against a backing.
    if (!parent || !parent->GetComponent<Image>()) return nullptr;
    return dynamic_cast<const RectTransform*>(&parent->GetTransform());
}

// What is wrong with the words in the label at that text scale on that screen; empty when nothing.
std::string Misfit(const Label& label, const std::string& words, float textScale,
                   const TextFitsCheck::ScreenSize& screen, TextRaster& raster) {
    Vector2 frame{static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
    auto layout = ReachabilityCheck::Piece::Of(label.Path, *label.Shown->GetRectTransform(), textScale);
    float scale = layout.Scale(frame);
    // `scale` is used as screen pixels per canvas unit: dividing by it goes to canvas units,
    // multiplying comes back. At a scale of 2, half a pixel is 0.25 units.
    float tolerance = TolerancePixels / scale;
    Rect box = layout.On(frame, scale);
    if (!label.Scrolls && !Inside(box, {0, 0, frame.x / scale, frame.y / scale}, tolerance))
        return "runs off the screen";
    // A font size of 40 at 150 % and a scale of 0.5 is measured at 40 * 1.5 * 0.5 = 30 pixels.
    float fontPixels = static_cast<float>(label.Shown->FontSize()) * textScale * scale;
    Vector2 extent = raster.Extent(words, fontPixels, box.width * scale);
    Vector2 size = extent / scale;
    // Sizes are compared in canvas units but reported in pixels.
    if (size.x > box.width + tolerance || size.y > box.height + tolerance)
        return fmt::format("runs out of its box ({:.0f}x{:.0f} pixels in {:.0f}x{:.0f})", extent.x, extent.y,
                           box.width * scale, box.height * scale);
    const RectTransform* backing = BackingOf(*label.Shown);
    if (!backing) return {};
    Vector2 align = AlignmentFraction(label.Shown->GetAlignment());
    // The alignment fraction shares out the space left over: a text 120 wide in a box of 200 at
    // 0.5 starts 40 from the box's edge. The drawn words, not the label's box, have to lie in the
    // backing, so a box larger than its button is allowed.
    Rect drawn{box.x + align.x * (box.width - size.x), box.y + align.y * (box.height - size.y), size.x, size.y};
    Rect behind = ReachabilityCheck::Piece::Of(label.Path, *backing, textScale).On(frame, scale);
    if (!Inside(drawn, behind, tolerance))
        return fmt::format("runs out of the box behind it ({:.0f}x{:.0f} pixels in {:.0f}x{:.0f})", extent.x, extent.y,
                           behind.width * scale, behind.height * scale);
    return {};
}

} // namespace

std::vector<std::string> TextFitsCheck::Run(Scene& scene, const std::string& file, TextRaster& raster) {
    std::vector<std::string> problems;
    std::vector<Label> labels;
    // Every cell of the list shows its count of found ones, as the list fills it.
    std::set<const Text*> counts;
    for (const SearchTargetUiElement* cell : scene.FindComponents<SearchTargetUiElement>(IncludeInactive::Yes))
        if (const Text* count = cell->CountLabel(); count && count->GetRectTransform()) {
            // Remembered so that the next loop does not add the count again with the scene's own
            // words.
            counts.insert(count);
            labels.push_back({count,
                              scene.PathOf(count->GetGameObject()),
                              {{"the count", [] { return std::string("10/10"); }, true}},
                              true});
        }
    for (const Text* text : scene.FindComponents<Text>(IncludeInactive::Yes)) {
        if (counts.contains(text) || !text->GetRectTransform()) continue;
        std::vector<Sample> samples = SamplesOf(scene, *text);
        if (!samples.empty()) labels.push_back({text, scene.PathOf(text->GetGameObject()), std::move(samples)});
    }
    // Returns before the language is touched.
    if (labels.empty()) return problems;

    std::string shownLanguage = Texts::Language();
    // A key used by several labels reports a missing glyph once per language, under the first
    // label that meets it.
    std::set<std::pair<std::string, std::string>> reportedGlyphs;
    for (std::string_view language : Texts::Languages) {
        Texts::ShowLanguage(language);
        for (Label& label : labels)
            for (const Sample& sample : label.Samples) {
                // Such words are measured under the first language only, which keeps the same
                // misfit from being reported again for each language.
                if (sample.SameInEveryLanguage && language != Texts::Languages.front()) continue;
                std::string words = sample.Words();
                // A missing glyph does not end the trial: the same words are still measured below.
                if (char32_t missing = raster.MissingGlyph(words);
                    missing && reportedGlyphs.emplace(sample.Key, std::string(language)).second)
                    problems.push_back(fmt::format("{}: {}: \"{}\" in {}: the font has no U+{:04X}", file, label.Path,
                                                   sample.Key, language, static_cast<uint32_t>(missing)));
                // Each misfit gets its own line, so one text can be reported for several sizes and
                // screens.
                for (int percent : TextSize::Percents)
                    for (const ScreenSize& screen : Screens) {
                        std::string why = Misfit(label, words, static_cast<float>(percent) / 100.0f, screen, raster);
                        if (!why.empty())
                            problems.push_back(fmt::format("{}: {}: \"{}\" in {} at {} % on {} {}", file, label.Path,
                                                           sample.Key, language, percent, screen.Name, why));
                    }
            }
    }
    // Later users of `Texts` get the language that was shown before the check.
    Texts::ShowLanguage(shownLanguage);
    return problems;
}

} // namespace hog
