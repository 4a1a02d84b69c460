/*
 * Keeps option sets in a list held among the current engine's statics, so ids and sets belong to
 * that engine. Add hands out an id, Remove erases by it, and Sets lends pointers into the list.
 */
#include "platform/debug/DebugOptionRegistry.h"

#include "platform/core/Engine.h"

#include <cassert>

namespace hog {
namespace {
DebugOptionRegistry::State& DebugOptionRegistryState() {
    return Engine::Current().Statics<DebugOptionRegistry::State>();
}
} // namespace

int DebugOptionRegistry::Add(DebugOptionSet set) {
    for ([[maybe_unused]] const DebugSwitch& option : set.Switches)
        assert(option.Get && option.Set && "a debug switch needs a getter and a setter");
    for ([[maybe_unused]] const DebugButton& option : set.Buttons)
        assert(option.Press && "a debug button needs an action");
    State& state = DebugOptionRegistryState();
    int id = state.NextId++;
    state.Entries.push_back({id, std::move(set)});
    return id;
}

void DebugOptionRegistry::Remove(int id) {
    std::erase_if(DebugOptionRegistryState().Entries, [id](const State::Entry& entry) { return entry.Id == id; });
}

// The pointers aim into Entries, so a later Add or Remove can leave them dangling; ask again after
// either.
std::vector<const DebugOptionSet*> DebugOptionRegistry::Sets() {
    std::vector<const DebugOptionSet*> sets;
    for (const State::Entry& entry : DebugOptionRegistryState().Entries) sets.push_back(&entry.Set);
    return sets;
}

} // namespace hog
