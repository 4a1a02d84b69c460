#pragma once

#include "platform/scene/Asset.h"
#include "platform/scene/AssetDatabase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hog {

class FieldVisitor;

// An asset made of editor fields, read from {"type": "TypeName", "fields": {...}} with
// the same rules as a component's fields. A type puts HOG_DATA_ASSET(Type) in its class
// body and HOG_REGISTER_DATA_ASSET(Type) in its .cpp.
class DataAsset : public Asset {
public:
    virtual std::string_view TypeName() const = 0;
    virtual void VisitFields(FieldVisitor&) {}
};

struct DataAssetTypeInfo {
    std::string Name;
    std::function<std::shared_ptr<DataAsset>()> Create;
};

// Every data asset type that files can name, by its registered name.
class DataAssetRegistry {
public:
    template <class T>
    static bool Register() {
        Add(DataAssetTypeInfo{std::string(T::StaticTypeName()),
                              [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); }});
        return true;
    }
    static const DataAssetTypeInfo* Find(std::string_view name);

private:
    static void Add(DataAssetTypeInfo info);
};

// Reads the data asset file at contentPath, whose type must satisfy isExpected (be the
// expected type or derive from it). Throws AssetError "asset <path>: <json path>: <reason>".
std::shared_ptr<DataAsset> LoadDataAsset(AssetDatabase& database, const std::string& contentPath,
                                         std::string_view expectedType, bool (*isExpected)(const DataAsset&));

} // namespace hog

// Declares a data asset type's registered name and its loading; put it in the class body.
#define HOG_DATA_ASSET(TypeName_)                                                                                      \
public:                                                                                                                \
    static constexpr std::string_view StaticTypeName() { return #TypeName_; }                                          \
    std::string_view TypeName() const override { return StaticTypeName(); }                                            \
    static std::shared_ptr<TypeName_> LoadAsset(::hog::AssetDatabase& database, const std::string& contentPath) {      \
        return std::static_pointer_cast<TypeName_>(                                                                    \
            ::hog::LoadDataAsset(database, contentPath, StaticTypeName(), [](const ::hog::DataAsset& asset) {          \
                return dynamic_cast<const TypeName_*>(&asset) != nullptr;                                              \
            }));                                                                                                       \
    }

// One line beside a data asset type's definition makes it known to asset files.
#define HOG_REGISTER_DATA_ASSET(Type)                                                                                  \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool hogRegisteredDataAsset##Type = ::hog::DataAssetRegistry::Register<Type>();             \
    }
