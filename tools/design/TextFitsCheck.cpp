#include "tools/design/TextFitsCheck.h"

#include "game/search/SearchTargetUiElement.h"
#include "kit/services/LocalizedText.h"
#include "kit/services/TextSize.h"
#include "kit/services/Texts.h"
#include "platform/backend/render/TextRaster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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
    std::function<std::string()> Words;
};

Sample Plain(std::string key) {
    return {key, [key] { return Texts::Get(key); }};
}

template <class... Values>
Sample Filled(std::string key, Values... values) {
    return {key, [key, values...] { return Texts::Format(key, fmt::arg(values.first, values.second)...); }};
}

using Value = std::pair<const char*, const char*>;

// Labels that the game's code fills, by their path in the scene, with the longest values
// the code puts into them.
const std::map<std::string, std::vector<Sample>>& CodeFilledLabels() {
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
            {"PauseMenu/Panel/Card/Buttons/LeftHanded/Label", {Plain("menu.lefthanded.on"), Plain("menu.lefthanded.off")}},
            {"PauseMenu/Panel/Card/Buttons/LessMotion/Label", {Plain("menu.lessmotion.on"), Plain("menu.lessmotion.off")}},
            {"PauseMenu/Panel/Card/Buttons/Vibration/Label", {Plain("menu.vibration.on"), Plain("menu.vibration.off")}},
            {"Level/Canvas/LevelNumber/Label", {Filled("level.label", level)}},
            {"Level/Canvas/Result/Card/Title", results},
            {"Privacy/Screen/Form/Card/Face/Links/Link/Label", {Filled("privacy.partner", Value{"partner", "Sim Attribution"})}},
            {"Curtain/Caption", {Filled("level.caption", level, time)}},
            {"Curtain/Message", {Plain("level.loadfailure")}},
            {"ProjectContext/CompletionCard/Card/Panel/Title", {Filled("completion.title", level)}},
            {"ProjectContext/CompletionCard/Card/Panel/Time", {Filled("completion.time", time)}},
            {"ProjectContext/CompletionCard/Card/Panel/Best", {Filled("completion.best", time), Plain("completion.newbest")}},
            {"ProjectContext/MessageLine/Card/Text", {Plain("advert.none"), Plain("advert.early")}},
            {"ProjectContext/NotificationBanner/Card/Title",
             {Plain("notification.new.title"), Plain("notification.missed.title"), Plain("notification.quick.title")}},
            {"ProjectContext/NotificationBanner/Card/Text",
             {Plain("notification.new.text"), Plain("notification.missed.text"), Plain("notification.quick.text")}},
        };
    }();
    return labels;
}

std::vector<Sample> SamplesOf(const Scene& scene, const Text& text) {
    const GameObject& object = text.GetGameObject();
    if (const auto* localized = object.GetComponent<LocalizedText>()) {
        std::vector<Sample> samples{Plain(localized->Key())};
        if (!localized->MouseKey().empty()) samples.push_back(Plain(localized->MouseKey()));
        return samples;
    }
    if (auto found = CodeFilledLabels().find(scene.PathOf(object)); found != CodeFilledLabels().end())
        return found->second;
    return {};
}

} // namespace

std::vector<std::string> TextFitsCheck::Run(Scene& scene, const std::string& file, TextRaster& raster) {
    std::vector<std::string> problems;
    struct Label {
        const Text* Shown;
        std::string Path;
        std::vector<Sample> Samples;
        // A cell of a scrolling list may lie off the screen until scrolled to.
        bool Scrolls = false;
    };
    std::vector<Label> labels;
    for (const Text* text : scene.FindComponents<Text>(IncludeInactive::Yes)) {
        std::vector<Sample> samples = SamplesOf(scene, *text);
        if (samples.empty() || !text->GetRectTransform()) continue;
        std::string path = scene.PathOf(text->GetGameObject());
        labels.push_back({text, path, std::move(samples)});
    }
    // Every cell of the list shows its count of found ones.
    for (const SearchTargetUiElement* cell : scene.FindComponents<SearchTargetUiElement>(IncludeInactive::Yes))
        if (const Text* count = cell->CountLabel(); count && count->GetRectTransform()) {
            std::string path = scene.PathOf(count->GetGameObject());
            labels.push_back({count, path, {{"the count", [] { return std::string("10/10"); }}}, true});
        }
    if (labels.empty()) return problems;

    std::string shownLanguage = Texts::Language();
    std::set<std::pair<std::string, std::string>> reportedGlyphs;
    for (std::string_view language : Texts::Languages) {
        Texts::ShowLanguage(language);
        for (Label& label : labels)
            for (const Sample& sample : label.Samples) {
                std::string words = sample.Words();
                if (char32_t missing = raster.MissingGlyph(words);
                    missing && reportedGlyphs.emplace(sample.Key, std::string(language)).second)
                    problems.push_back(fmt::format("{}: {}: \"{}\" in {}: the font has no U+{:04X}", file, label.Path,
                                                   sample.Key, language, static_cast<uint32_t>(missing)));
                for (int percent : TextSize::Percents) {
                    float textScale = static_cast<float>(percent) / 100.0f;
                    auto layout = ReachabilityCheck::Piece::Of(label.Path, *label.Shown->GetRectTransform(), textScale);
                    for (const ScreenSize& screen : Screens) {
                        Vector2 frame{static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
                        float scale = layout.Scale(frame);
                        Rect box = layout.On(frame, scale);
                        Vector2 boxPixels{box.width * scale, box.height * scale};
                        float fontPixels = static_cast<float>(label.Shown->FontSize()) * textScale * scale;
                        Rect screenUnits{0, 0, frame.x / scale, frame.y / scale};
                        if (!label.Scrolls && (box.x < screenUnits.x - TolerancePixels || box.y < screenUnits.y - TolerancePixels ||
                            box.x + box.width > screenUnits.width + TolerancePixels ||
                            box.y + box.height > screenUnits.height + TolerancePixels))
                            problems.push_back(fmt::format("{}: {}: \"{}\" in {} at {} % on {}: its box runs off the screen",
                                                           file, label.Path, sample.Key, language, percent, screen.Name));
                        Vector2 extent = raster.Extent(words, fontPixels, boxPixels.x);
                        if (extent.x <= boxPixels.x + TolerancePixels && extent.y <= boxPixels.y + TolerancePixels) continue;
                        problems.push_back(fmt::format(
                            "{}: {}: \"{}\" in {} at {} % on {} runs out of its box ({:.0f}x{:.0f} pixels in {:.0f}x{:.0f})",
                            file, label.Path, sample.Key, language, percent, screen.Name, extent.x, extent.y,
                            boxPixels.x, boxPixels.y));
                    }
                }
            }
    }
    Texts::ShowLanguage(shownLanguage);
    return problems;
}

} // namespace hog
