/*
 * Checks ReadOrderedJson against nlohmann's own parser: the same values in the same order for
 * valid text, parse_error for broken text. It also pins what happens with repeated keys and with
 * nesting deeper than MaximumJsonDepth.
 */
#include "platform/json/JsonLimits.h"
#include "platform/json/OrderedJsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace hog {
namespace {

using nlohmann::ordered_json;

TEST(OrderedJsonReader, ReadsWhatTheLibraryReadsInTheSameOrder) {
    for (const char* text : {
             R"({"b":1,"a":[true,false,null],"c":{"z":-2,"y":1.5,"x":"text"}})",
             R"([{"a":{}},[],[[1,2],[3]],"\u00e9",18446744073709551615])",
             R"("just a string")",
             R"(0.6e308)",
             R"({})",
             R"({"deep":{"er":{"still":[{"k":"v"}]}},"after":2})",
         }) {
        SCOPED_TRACE(text);
        ordered_json mine = ReadOrderedJson(text);
        ordered_json library = ordered_json::parse(text);
        EXPECT_EQ(mine, library);
        // Comparing the written text as well catches differences in member order or number form.
        EXPECT_EQ(mine.dump(), library.dump());
    }
}

// The key "1" occurs twice and both members survive in their places. Looking it up by name gives
// the first, 1, not the later 3.
TEST(OrderedJsonReader, KeepsEveryMemberOfAnObjectInFileOrder) {
    ordered_json value = ReadOrderedJson(R"({"3":0,"1":1,"2":2,"1":3})");
    std::string order;
    for (auto& [key, member] : value.items()) order += key + "=" + member.dump() + " ";
    EXPECT_EQ(order, "3=0 1=1 2=2 1=3 ");
    EXPECT_EQ(value.at("1"), 1);
}

TEST(OrderedJsonReader, RefusesBrokenAndTooDeepText) {
    for (const char* text : {"", "{", R"({"a":})", "[1,]", "{} trailing", R"({"a" 1})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadOrderedJson(text), nlohmann::json::parse_error);
    }
    // The brackets balance, so this is valid JSON and its depth is the one reason to refuse it.
    std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_THROW(ReadOrderedJson(deep), JsonTooDeep);
    // The limit is inclusive: nesting of exactly MaximumJsonDepth still reads.
    std::string limit = std::string(MaximumJsonDepth, '[') + std::string(MaximumJsonDepth, ']');
    EXPECT_NO_THROW(ReadOrderedJson(limit));
}

} // namespace
} // namespace hog
