#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hog {

struct DebugSwitch {
    std::string Name;
    std::function<bool()> Get;
    std::function<void(bool)> Set;
};

struct DebugButton {
    std::string Name;
    std::function<void()> Press;
};

// A named group of developer options, listed together by the debug panel.
struct DebugOptionSet {
    std::string Name;
    std::vector<DebugSwitch> Switches;
    std::vector<DebugButton> Buttons;
};

// The option sets of the running engine that a backend's debug panel shows, in the
// order they were added. Game code adds its sets while it runs and removes them when
// it goes away; the panel knows nothing of what they do.
class DebugOptionRegistry {
public:
    // Returns an id for Remove.
    static int Add(DebugOptionSet set);
    // Unknown ids are ignored, so a set may be removed twice.
    static void Remove(int id);
    static std::vector<const DebugOptionSet*> Sets();

    struct State {
        struct Entry {
            int Id = 0;
            DebugOptionSet Set;
        };
        std::vector<Entry> Entries;
        int NextId = 1;
    };
};

} // namespace hog
