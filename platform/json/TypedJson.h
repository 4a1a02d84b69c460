#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hog {

struct TypedJsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value that is written as a JSON object beginning with a "$type" member naming its
// type, so that reading gives back the same type.
class TypedRecord {
public:
    virtual ~TypedRecord() = default;
    virtual std::string_view TypeTag() const = 0;
    // The members after "$type", in declaration order.
    virtual void WriteMembers(nlohmann::ordered_json& object) const = 0;
    // Throws TypedJsonError (or a JSON error) when a member is missing or of the wrong type.
    virtual void ReadMembers(const nlohmann::ordered_json& object) = 0;
};

// Every record type by its tag.
class TypedJson {
public:
    using Factory = std::function<std::unique_ptr<TypedRecord>()>;

    template <class T>
    static bool Register() {
        Add(std::string(T::TypeTagText), [] { return std::unique_ptr<TypedRecord>(std::make_unique<T>()); });
        return true;
    }

    static nlohmann::ordered_json Write(const TypedRecord& record);
    // Throws TypedJsonError for a missing or unknown tag.
    static std::unique_ptr<TypedRecord> Read(const nlohmann::ordered_json& object);
    // The tag of an object, checked against the one expected.
    static void ExpectTag(const nlohmann::ordered_json& object, std::string_view expected);
    // The text of a 32-bit float as the shortest decimal that reads back to it. Throws
    // TypedJsonError for a value that is not finite: JSON has no form for it, and a file
    // holding its stand-in would not read back.
    static nlohmann::ordered_json Float(float value);
    // A member that must be a finite number within the range of a 32-bit float; throws
    // TypedJsonError naming the member otherwise.
    static float ReadFloat(const nlohmann::ordered_json& object, std::string_view member);

private:
    static void Add(std::string tag, Factory factory);
};

} // namespace hog
