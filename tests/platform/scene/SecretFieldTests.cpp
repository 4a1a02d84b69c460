/*
 * Checks how a secret field passes through FieldWriter and FieldReader. The writer's SecretFields
 * mode decides between its text and a marker, while an ordinary field beside it comes out the same
 * in both modes, and the reader takes the text back.
 */
#include "platform/core/Object.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/FieldWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace hog {
namespace {

using nlohmann::ordered_json;

struct Subject : Object {
    std::string DescribeForLog() const override { return "subject"; }
};

// The visitor serves reading as well as writing, so it is given named copies here. ordered_json
// keeps member order, so the comparisons also require key before name.
ordered_json Written(SecretFields secrets, std::string key, std::string name) {
    Subject subject;
    return FieldWriter(subject, {}, secrets).Write([&](FieldVisitor& v) {
        v.SecretField("key", key);
        v.Field("name", name);
    });
}

// A key reaches the files that keep it, and only its presence reaches a display.
TEST(SecretField, IsWrittenAsTextForFilesAndHiddenForDisplays) {
    EXPECT_EQ(Written(SecretFields::Written, "k-123", "n"), ordered_json::parse(R"({"key": "k-123", "name": "n"})"));
    EXPECT_EQ(Written(SecretFields::Hidden, "k-123", "n"),
              ordered_json::parse(R"j({"key": "(hidden)", "name": "n"})j"));
    EXPECT_EQ(Written(SecretFields::Hidden, "", "n"), ordered_json::parse(R"({"key": "", "name": "n"})"))
        << "a missing key is worth seeing";
}

TEST(SecretField, IsReadAsText) {
    std::string key;
    FieldReader(ordered_json::parse(R"({"key": "k-456"})"), "fields", ReadPass::Values).Read([&](FieldVisitor& v) {
        v.SecretField("key", key);
    });
    EXPECT_EQ(key, "k-456");
}

} // namespace
} // namespace hog
