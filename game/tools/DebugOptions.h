#pragma once

namespace hog {

// The developer's options for the game, listed by the debug panel as switches and
// buttons. One instance per run, made on first use, which puts the options in the panel;
// the switches start on at every start and are not stored.
class DebugOptions {
public:
    static constexpr const char* PanelName = "Debug options";

    static DebugOptions& Instance();

    // Whether the level's UI group shows; acts through UiDebugUtils in development builds.
    bool IsUiEnabled() const { return uiEnabled; }
    void SetIsUiEnabled(bool value) { uiEnabled = value; }
    // Whether the bonus buttons show; acts through UiDebugUtils in development builds.
    bool IsBonusButtonsEnabled() const { return bonusButtonsEnabled; }
    void SetIsBonusButtonsEnabled(bool value) { bonusButtonsEnabled = value; }

    // Counts every object of the level still to find as found, which completes it.
    void FinishLevel();
    // Erases the level save and every stored setting, then quits, so the next start is a
    // first start.
    void ResetSaves();
    // Switch the ads facade's stored no-ads setting on and off.
    void DisableAdv();
    void EnableAdv();

    struct State;

private:
    bool uiEnabled = true;
    bool bonusButtonsEnabled = true;
};

} // namespace hog
