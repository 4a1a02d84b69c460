/*
 * Keeps one Dear ImGui context on an SDL window and renderer and draws with it when the options
 * window is open or a tool window is set. ImGui receives the events first, and its capture flags
 * then decide whether the caller should withhold them from the game. Each step that uses ImGui
 * first makes this context current, because ImGui works on a global one.
 */
#include "platform/backend/sdl/DebugPanel.h"

#include "platform/backend/sdl/DebugOptionsWindow.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

namespace hog {

DebugPanel::DebugPanel(SDL_Window* window, SDL_Renderer* renderer) : context(ImGui::CreateContext()) {
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // The panel keeps no files of its own in the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
}

DebugPanel::~DebugPanel() {
    // The backends keep their state in the current context, so they shut down before it is
    // destroyed.
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
}

bool DebugPanel::HandleEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui has already seen the event, so its key and button state stays current even while
    // nothing is shown.
    if (!open && !toolWindow) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
    }
}

void DebugPanel::Draw() {
    if (!open && !toolWindow) return;
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (toolWindow) toolWindow();
    if (open) DrawDebugOptionsWindow(open);
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace hog
