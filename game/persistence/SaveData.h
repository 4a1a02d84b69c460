#pragma once

#include "platform/json/TypedJson.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hog {

// The level save store: typed records under a level key and a component guid. It is the
// whole content of the save file.
class SaveData {
public:
    static constexpr std::string_view TypeTagText = "hog.SaveData";
    static constexpr std::string_view LevelMapTag = "hog.SaveData.LevelMap";
    static constexpr std::string_view RecordMapTag = "hog.SaveData.RecordMap";

    template <class T>
    void SetSaveData(const std::string& key, const std::string& secondaryKey, const T& record) {
        Store(key, secondaryKey, std::make_shared<T>(record));
    }

    // The record under the two keys when there is one of type T.
    template <class T>
    std::optional<T> GetSaveData(const std::string& key, const std::string& secondaryKey) const {
        const TypedRecord* record = Find(key, secondaryKey);
        if (auto* typed = dynamic_cast<const T*>(record)) return *typed;
        return std::nullopt;
    }

    // Drops every level map whose key is a level number below the one given: the level
    // number only grows, so those records can never be read again.
    void DropLevelsBelow(int level);

    std::string Serialize() const;
    // Throws on text that is not a store (invalid JSON, wrong structure, unknown tag).
    static SaveData Deserialize(const std::string& text);

    std::vector<std::string> FirstKeys() const;

private:
    void Store(const std::string& key, const std::string& secondaryKey, std::shared_ptr<TypedRecord> record);
    const TypedRecord* Find(const std::string& key, const std::string& secondaryKey) const;

    // Insertion order is the file's member order.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::shared_ptr<TypedRecord>>>>> data;
};

} // namespace hog
