/*
 * Drives the debug options window with a simulated mouse and checks that clicks reach the
 * registered callbacks. Each Frame call sets the mouse, then draws the window between NewFrame and
 * Render, which gives Dear ImGui one step of input. Rows are found by clicking downwards pixel by
 * pixel until the test's list of events grows, so no exact widget positions are needed.
 */
#include "platform/backend/sdl/DebugOptionsWindow.h"
#include "platform/debug/DebugOptionRegistry.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

namespace hog {
namespace {

// The window driven by a bare Dear ImGui context: the test moves and presses the mouse.
class DebugWindow : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without an ini file Dear ImGui neither loads nor saves window positions, so an earlier
        // run cannot move the window.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800, 600);
        io.DeltaTime = 1.0f / 60;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // Asking for the pixels builds the font atlas, which NewFrame needs and no renderer
        // backend does here.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override {
        ImGui::DestroyContext(context);
        EngineFixture::TearDown();
    }

    void Frame(ImVec2 mouse, bool pressed) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = pressed;
        ImGui::NewFrame();
        DrawDebugOptionsWindow(open);
        ImGui::Render();
    }
    void Click(ImVec2 at) {
        // A Dear ImGui button acts on release, so press and release take a frame each.
        Frame(at, true);
        Frame(at, false);
    }
    // Clicks down the left edge of the window's content from `top` until something happens.
    float ClickDownFrom(float top, const std::vector<std::string>& events) {
        ImGuiWindow* window = ImGui::FindWindowByName("Debug options");
        float x = window->DC.CursorStartPos.x + ImGui::GetFrameHeight() / 2;
        size_t before = events.size();
        for (float y = top; y < window->Pos.y + window->Size.y; y += 1) {
            Click(ImVec2(x, y));
            if (events.size() != before) return y;
        }
        return -1;
    }

    ImGuiContext* context = nullptr;
    bool open = true;
};

TEST_F(DebugWindow, SwitchesAndButtonsReachTheirOptions) {
    std::vector<std::string> events;
    bool showAll = false;
    // The button's action captures `id` by reference; it is assigned when Add returns, before a
    // click can run the action.
    int id = DebugOptionRegistry::Add({"Search",
                                       {{"Show all", [&] { return showAll; },
                                         [&](bool value) {
                                             showAll = value;
                                             events.push_back(value ? "switch on" : "switch off");
                                         }}},
                                       {{"Forget options", [&] {
                                             events.push_back("button");
                                             DebugOptionRegistry::Remove(id);
                                         }}}});
    Frame(ImVec2(-1, -1), false);
    ImGuiWindow* window = ImGui::FindWindowByName("Debug options");
    ASSERT_NE(window, nullptr);

    float switchRow = ClickDownFrom(window->DC.CursorStartPos.y, events);
    ASSERT_GT(switchRow, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"switch on"}));
    EXPECT_TRUE(showAll);

    // switchRow is the first y that hit the checkbox, near its top edge. Starting one frame height
    // lower passes it, so the search does not switch it off again.
    float buttonRow = ClickDownFrom(switchRow + ImGui::GetFrameHeight(), events);
    EXPECT_GT(buttonRow, switchRow);
    EXPECT_EQ(events, (std::vector<std::string>{"switch on", "button"}));
    EXPECT_TRUE(DebugOptionRegistry::Sets().empty()) << "an action may remove its own set";
    Frame(ImVec2(-1, -1), false);
    EXPECT_TRUE(open);
}

} // namespace
} // namespace hog
