/*
 * Keeps a JSON object of settings in the current engine's statics and lays its sections over
 * component fields. Load or Set replaces the object as a whole; Section hands out one member for
 * reading, and ApplyTo feeds the member named by a component's type to its VisitFields. All of
 * them need a current engine, and ApplyTo uses just what was loaded or set before it is called.
 */
#include "platform/settings/KitSettings.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/FieldError.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonFile.h"

#include <fmt/format.h>

namespace hog {
namespace {

KitSettings::State& KitSettingsState() { return Engine::Current().Statics<KitSettings::State>(); }

const nlohmann::ordered_json& EmptyObject() {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}

} // namespace

bool KitSettings::Load(const std::filesystem::path& file) {
    State& state = KitSettingsState();
    // Emptied first, so that an early return below does not leave the settings of a former load in
    // force.
    state.All = nlohmann::ordered_json::object();
    state.Source = fmt::format("kit settings {}", file.string());
    JsonFile read = JsonFile::Read(file);
    if (!read.Problem.empty()) {
        Log::Error(fmt::format("{}: {}", state.Source, read.Problem));
        return false;
    }
    if (!read.Document.is_object()) {
        Log::Error(fmt::format("{}: expected an object of manager settings, found {}", state.Source,
                               read.Document.type_name()));
        return false;
    }
    state.All = std::move(read.Document);
    return true;
}

void KitSettings::Set(nlohmann::ordered_json all) {
    State& state = KitSettingsState();
    // Anything but an object becomes an empty one, with no error line.
    state.All = all.is_object() ? std::move(all) : nlohmann::ordered_json::object();
    state.Source = "kit settings";
}

// The reference points into the stored settings, so it must not be kept across a Load or Set. A
// member that is not an object reads as empty here without a word, while ApplyTo logs it.
const nlohmann::ordered_json& KitSettings::Section(std::string_view name) {
    const State& state = KitSettingsState();
    auto found = state.All.find(name);
    return found != state.All.end() && found->is_object() ? *found : EmptyObject();
}

void KitSettings::ApplyTo(Component& component) {
    std::string name(component.TypeName());
    const State& state = KitSettingsState();
    auto found = state.All.find(name);
    // Having no section is not an error: the component keeps the values it has.
    if (found == state.All.end()) return;
    if (!found->is_object()) {
        Log::Error(fmt::format("{}: {}: expected an object, found {}", state.Source, name, found->type_name()),
                   &component);
        return;
    }
    // One member at a time, so one bad value does not keep the good ones out.
    for (auto& [key, value] : found->items()) {
        nlohmann::ordered_json single = nlohmann::ordered_json::object();
        single[key] = value;
        try {
            FieldReader reader(single, name, ReadPass::Values);
            reader.Read([&](FieldVisitor& visitor) { component.VisitFields(visitor); });
        } catch (const FieldError& e) {
            Log::Error(fmt::format("{}: {}", state.Source, e.what()), &component);
        }
    }
}

} // namespace hog
