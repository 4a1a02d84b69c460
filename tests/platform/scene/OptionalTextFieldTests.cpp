/*
 * Checks how an optional string field is read from JSON and written back, keeping missing text
 * (null) apart from empty text. Reading runs through a table of before and after values; the
 * remaining tests cover a value of the wrong type and the writing side.
 */
#include "platform/core/Object.h"
#include "platform/scene/FieldError.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/FieldWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hog {
namespace {

using nlohmann::ordered_json;

// Before is what the variable holds ahead of the read and After what it must hold then. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Case {
    const char* Name;
    const char* Json;
    std::optional<std::string> Before;
    std::optional<std::string> After;
};

class OptionalTextField : public ::testing::TestWithParam<Case> {};

// Missing text is null in a file and stays apart from empty text both ways.
TEST_P(OptionalTextField, ReadsNullAsMissingAndKeepsTheValueWhenLeftOut) {
    std::optional<std::string> value = GetParam().Before;
    // The reader and the parsed JSON are temporaries that last until the end of this statement, so
    // the whole read has to happen within it.
    FieldReader(ordered_json::parse(GetParam().Json), "fields", ReadPass::Values).Read([&](FieldVisitor& v) {
        v.Field("id", value);
    });
    EXPECT_EQ(value, GetParam().After);
}

// Null clears a value that was set, whereas a member left out does not touch it: both start from
// "kept", and just the second ends with it.
INSTANTIATE_TEST_SUITE_P(Cases, OptionalTextField,
                         ::testing::Values(Case{"Null", R"({"id": null})", "kept", std::nullopt},
                                           Case{"Empty", R"({"id": ""})", std::nullopt, ""},
                                           Case{"Text", R"({"id": "unit-1"})", std::nullopt, "unit-1"},
                                           Case{"LeftOut", R"({})", "kept", "kept"}),
                         [](const auto& c) { return c.param.Name; });

TEST(OptionalTextFieldShape, ANumberIsRefusedWithItsPlace) {
    std::optional<std::string> value;
    // A number is not converted to text: 3 raises a FieldError.
    EXPECT_THROW(
        FieldReader(ordered_json::parse(R"({"id": 3})"), "fields", ReadPass::Values).Read([&](FieldVisitor& v) {
            v.Field("id", value);
        }),
        FieldError);
}

TEST(OptionalTextFieldShape, WritesMissingAsNullAndEmptyAsEmpty) {
    // The writer takes an Object as its subject, and this is a minimal one.
    struct Subject : Object {
        std::string DescribeForLog() const override { return "subject"; }
    } subject;
    // The first holds no value and the second holds a string of length zero.
    std::optional<std::string> missing, empty = "";
    auto written = FieldWriter(subject, {}).Write([&](FieldVisitor& v) {
        v.Field("missing", missing);
        v.Field("empty", empty);
    });
    EXPECT_EQ(written, ordered_json::parse(R"({"missing": null, "empty": ""})"));
}

} // namespace
} // namespace hog
