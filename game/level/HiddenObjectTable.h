#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace hog {

class HiddenObject;
class HiddenObjectId;

// The level's hidden objects grouped by kind. Kinds keep the order of their first
// instance and each list keeps the order the instances were added in; kinds compare by
// identity of their shared asset.
class HiddenObjectTable {
public:
    using Entry = std::pair<HiddenObjectId*, std::vector<HiddenObject*>>;

    void Add(HiddenObjectId* kind, HiddenObject* instance) {
        auto it = FindEntry(kind);
        if (it == entries.end()) {
            entries.push_back({kind, {}});
            it = entries.end() - 1;
        }
        it->second.push_back(instance);
    }

    // Null when the kind is not in the table.
    const std::vector<HiddenObject*>* Find(const HiddenObjectId* kind) const {
        auto it = std::find_if(entries.begin(), entries.end(), [kind](const Entry& e) { return e.first == kind; });
        return it == entries.end() ? nullptr : &it->second;
    }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    size_t KindCount() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

private:
    std::vector<Entry>::iterator FindEntry(const HiddenObjectId* kind) {
        return std::find_if(entries.begin(), entries.end(), [kind](const Entry& e) { return e.first == kind; });
    }

    std::vector<Entry> entries;
};

} // namespace hog
