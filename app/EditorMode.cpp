/*
 * Turns a throwing editor factory into a logged reason and a null result.
 */
#include "app/EditorMode.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <exception>

namespace hog {

std::unique_ptr<EditorMode> OpenEditor(const EditorFactory& factory, Engine& engine, const std::string& scene) {
    try {
        // An empty factory ends in null too: calling it throws std::bad_function_call, a
        // std::exception.
        return factory(engine, scene);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("editor: {} cannot be opened: {}", scene, e.what()));
        return nullptr;
    }
}

} // namespace hog
