/*
 * Shows the registered debug options in an ImGui window and applies what was clicked. Switches and
 * buttons are read anew each frame, but their effects are collected as copied functions and run
 * only after the window is finished.
 */
#include "platform/backend/sdl/DebugOptionsWindow.h"

#include "platform/debug/DebugOptionRegistry.h"

#include <imgui.h>

#include <functional>
#include <vector>

namespace hog {

void DrawDebugOptionsWindow(bool& open) {
    std::vector<std::function<void()>> chosen;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug options", &open, ImGuiWindowFlags_AlwaysAutoResize)) {
        std::vector<const DebugOptionSet*> sets = DebugOptionRegistry::Sets();
        if (sets.empty()) ImGui::TextDisabled("No options registered");
        int setIndex = 0;
        for (const DebugOptionSet* set : sets) {
            ImGui::PushID(setIndex++);
            ImGui::TextUnformatted(set->Name.c_str());
            ImGui::Separator();
            // Options are told apart by their place, so two may share a name.
            int optionIndex = 0;
            // The counter runs on through the buttons below, so a switch and a button in one set
            // never share an id.
            for (const DebugSwitch& option : set->Switches) {
                ImGui::PushID(optionIndex++);
                bool value = option.Get();
                if (ImGui::Checkbox(option.Name.c_str(), &value))
                    chosen.push_back([setter = option.Set, value] { setter(value); });
                ImGui::PopID();
            }
            for (const DebugButton& button : set->Buttons) {
                ImGui::PushID(optionIndex++);
                if (ImGui::Button(button.Name.c_str())) chosen.push_back(button.Press);
                ImGui::PopID();
            }
            ImGui::Spacing();
            ImGui::PopID();
        }
    }
    // ImGui needs End even when Begin returns false for a collapsed window.
    ImGui::End();
    // Run last, so an action that changes the registry cannot disturb the loops above or an
    // unfinished window.
    for (const auto& action : chosen) action();
}

} // namespace hog
