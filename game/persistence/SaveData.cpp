/*
 * Holds the save records in memory, by level key and then by guid, and turns them into tagged JSON
 * and back. Both levels are plain lists searched from the front, which keeps insertion order
 * through a write and a read. Writing appends members without looking for duplicates, so it relies
 * on storing to keep every key unique.
 */
#include "game/persistence/SaveData.h"

#include "platform/json/OrderedJsonReader.h"

#include <algorithm>
#include <charconv>

namespace hog {

void SaveData::Store(const std::string& key, const std::string& secondaryKey, std::shared_ptr<TypedRecord> record) {
    auto level = std::find_if(data.begin(), data.end(), [&](auto& entry) { return entry.first == key; });
    if (level == data.end()) {
        data.push_back({key, {}});
        // The push may have moved the list's storage, so the iterator is taken afresh.
        level = data.end() - 1;
    }
    auto& records = level->second;
    auto existing =
        std::find_if(records.begin(), records.end(), [&](auto& entry) { return entry.first == secondaryKey; });
    // Replacing in place keeps the record's position and its guid unique; a second entry would be
    // written out as a duplicate JSON member.
    if (existing != records.end())
        existing->second = std::move(record);
    else
        records.push_back({secondaryKey, std::move(record)});
}

// Null when either key is missing. The store keeps ownership: the pointer holds only until that
// record is replaced or dropped.
const TypedRecord* SaveData::Find(const std::string& key, const std::string& secondaryKey) const {
    auto level = std::find_if(data.begin(), data.end(), [&](auto& entry) { return entry.first == key; });
    if (level == data.end()) return nullptr;
    auto& records = level->second;
    auto found = std::find_if(records.begin(), records.end(), [&](auto& entry) { return entry.first == secondaryKey; });
    return found == records.end() ? nullptr : found->second.get();
}

void SaveData::DropLevelsBelow(int level) {
    // With level 12, "7" is dropped and "12" stays. "7b" stays because parsing stops before its
    // end, and a number too large for int stays because parsing reports an error.
    std::erase_if(data, [level](auto& entry) {
        int number = 0;
        const std::string& key = entry.first;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
        // Only plain level numbers are dropped; any other key is kept as it is.
        return error == std::errc() && end == key.data() + key.size() && number < level;
    });
}

std::vector<std::string> SaveData::FirstKeys() const {
    std::vector<std::string> keys;
    for (auto& [key, records] : data) keys.push_back(key);
    return keys;
}

std::string SaveData::Serialize() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    levels["$type"] = LevelMapTag;
    for (auto& [key, records] : data) {
        nlohmann::ordered_json recordMap = nlohmann::ordered_json::object();
        recordMap["$type"] = RecordMapTag;
        // Appended, not assigned by name: the ordered object searches its members on every
        // assignment, which made writing a long-played file quadratic.
        auto& members = recordMap.get_ref<nlohmann::ordered_json::object_t&>();
        for (auto& [guid, record] : records) members.emplace_back(guid, TypedJson::Write(*record));
        levels.get_ref<nlohmann::ordered_json::object_t&>().emplace_back(key, std::move(recordMap));
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["$type"] = TypeTagText;
    root["Data"] = std::move(levels);
    // The dump throws on a string that is not valid UTF-8, so callers must expect serializing to
    // fail.
    return root.dump(2);
}

SaveData SaveData::Deserialize(const std::string& text) {
    auto root = ReadOrderedJson(text);
    TypedJson::ExpectTag(root, TypeTagText);
    // A missing "Data" throws here instead of passing for an empty store.
    const auto& levels = root.at("Data");
    TypedJson::ExpectTag(levels, LevelMapTag);
    // Member names of a JSON object are unique, so records are appended without searching:
    // a long-played file reads in linear time.
    SaveData store;
    for (auto& [key, recordMap] : levels.items()) {
        // The type tag is a member of the same object as the levels, so it has to be skipped.
        if (key == "$type") continue;
        TypedJson::ExpectTag(recordMap, RecordMapTag);
        auto& records = store.data.emplace_back(key, decltype(store.data)::value_type::second_type{}).second;
        for (auto& [guid, record] : recordMap.items()) {
            if (guid == "$type") continue;
            records.emplace_back(guid, std::shared_ptr<TypedRecord>(TypedJson::Read(record)));
        }
    }
    return store;
}

} // namespace hog
