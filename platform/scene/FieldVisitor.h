#pragma once

#include "platform/core/Handle.h"
#include "platform/math/Vector.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hog {

class Object;
class Asset;
class AnimationCurve;

// Names of an enum's values, in value order from 0, for scene files.
template <class E>
struct EnumNames;

// A reference field to an object or component of the same scene (or prefab).
struct ReferenceSlot {
    // "GameObject" or the registered component type name the field holds.
    std::string_view ExpectedType;
    std::function<Object*()> Get;
    // False when the object is not of the expected type.
    std::function<bool(Object*)> Set;
};

// A field that names an asset by content path.
struct AssetSlot {
    std::function<std::shared_ptr<Asset>()> Get;
    // Loads the asset at the content path through the asset database; throws on failure.
    std::function<void(const std::string& contentPath)> Load;
    std::function<void()> Clear;
};

// A list field: its elements are visited one by one with the empty field name.
struct ListSlot {
    std::function<size_t()> Size;
    std::function<void(size_t)> Resize;
    std::function<void(size_t, class FieldVisitor&)> VisitElement;
};

// One description of a type's editor fields, used both to read and to write them (scene
// files, prefabs, copies of live objects, the automation interface). The empty name
// stands for the current value itself (a list element).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    // Text that may be missing altogether, which is not the same as empty: null in a file.
    virtual void Field(std::string_view name, std::optional<std::string>& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, AnimationCurve& value) = 0;
    virtual void EnumField(std::string_view name, int& value, std::span<const std::string_view> names) = 0;
    virtual void ReferenceField(std::string_view name, ReferenceSlot slot) = 0;
    virtual void AssetField(std::string_view name, AssetSlot slot) = 0;
    virtual void ListField(std::string_view name, ListSlot slot) = 0;
    // A nested record whose members are visited by visitMembers.
    virtual void StructField(std::string_view name, const std::function<void(FieldVisitor&)>& visitMembers) = 0;
    // A nested record that may be missing altogether (null in a file). `present` says
    // whether it is there; visitMembers is called only for a record that is. A visitor
    // that only looks sees a present record as a plain one.
    virtual void OptionalStructField(std::string_view name, bool& present,
                                     const std::function<void(FieldVisitor&)>& visitMembers) {
        if (present) StructField(name, visitMembers);
    }
    // Text that must not be shown (a service key): read and written as text, but only
    // its presence is shown where fields are displayed.
    virtual void SecretField(std::string_view name, std::string& value) { Field(name, value); }

    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int raw = static_cast<int>(value);
        EnumField(name, raw, EnumNames<E>::Names);
        value = static_cast<E>(raw);
    }

    template <class T>
    void Field(std::string_view name, Handle<T>& reference);

    template <class T>
        requires std::is_base_of_v<Asset, T>
    void Field(std::string_view name, std::shared_ptr<T>& asset);

    template <class T>
    void Field(std::string_view name, std::vector<T>& items) {
        ListField(name, ListSlot{[&items] { return items.size(); }, [&items](size_t n) { items.resize(n); },
                                 [&items](size_t i, FieldVisitor& v) {
                                     T& item = items[i];
                                     v.Field(std::string_view(), item);
                                 }});
    }

    // Records with their own VisitFields member.
    template <class S>
        requires requires(S& s, FieldVisitor& v) {
            s.VisitFields(v);
        } &&(!std::is_base_of_v<Object, S>)void Field(std::string_view name, S& record) {
            StructField(name, [&record](FieldVisitor& v) { record.VisitFields(v); });
        }

        template <class S>
            requires requires(S& s, FieldVisitor& v) {
                s.VisitFields(v);
            } &&(!std::is_base_of_v<Object, S>)void Field(std::string_view name, std::optional<S>& record) {
                bool present = record.has_value();
                OptionalStructField(name, present, [&record](FieldVisitor& v) {
                    if (!record) record.emplace();
                    record->VisitFields(v);
                });
                if (!present) record.reset();
            }
};

} // namespace hog

#include "platform/core/GameObject.h"
#include "platform/scene/AssetDatabase.h"

template <class T>
void hog::FieldVisitor::Field(std::string_view name, Handle<T>& reference) {
    std::string_view expected;
    if constexpr (std::is_same_v<T, GameObject>)
        expected = "GameObject";
    else
        expected = T::StaticTypeName();
    ReferenceField(name, ReferenceSlot{expected, [&reference]() -> Object* { return reference.Get(); },
                                       [&reference](Object* target) {
                                           if (!target) {
                                               reference.Reset();
                                               return true;
                                           }
                                           T* typed = dynamic_cast<T*>(target);
                                           if (!typed) return false;
                                           reference.Reset(typed);
                                           return true;
                                       }});
}

template <class T>
    requires std::is_base_of_v<hog::Asset, T>
void hog::FieldVisitor::Field(std::string_view name, std::shared_ptr<T>& asset) {
    AssetField(name, AssetSlot{[&asset]() -> std::shared_ptr<Asset> { return asset; },
                               [&asset](const std::string& path) { asset = AssetDatabase::Current().Load<T>(path); },
                               [&asset] { asset.reset(); }});
}
