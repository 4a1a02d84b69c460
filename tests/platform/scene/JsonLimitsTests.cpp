/*
 * Checks the limits on JSON input: nesting depth, found by a scan of the text or during parsing,
 * and file size. JsonDepthProblem returns a message or nothing, ParseBoundedJson throws, and
 * JsonFile::Read puts the failure into its Problem member, which stays empty on success. The tests
 * tie the three together by comparing their messages.
 */
#include "platform/json/JsonLimits.h"
#include "platform/scene/JsonFile.h"
#include "testing/TempDirectory.h"

#include <fstream>
#include <gtest/gtest.h>

namespace hog {
namespace {

TEST(JsonDepth, CountsOnlyBracketsOutsideStrings) {
    struct Case {
        const char* Name;
        std::string Text;
        bool Refused;
    };
    // 256 levels is the deepest nesting allowed, so one more pair of brackets around this text is
    // refused.
    const std::string atLimit = std::string(256, '[') + std::string(256, ']');
    // The scan judges depth and not syntax, so unclosed text can pass. If closings were not
    // subtracted, "[[]]" and 255 more openings would count 257 and be refused. If the escaped
    // quote ended the string, the 1000 braces after it would count.
    const Case cases[] = {
        {"at the limit", atLimit, false},
        {"one past", "[" + atLimit + "]", true},
        {"objects count too", std::string(257, '{'), true},
        {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", false},
        {"escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", false},
        {"closings bring it back down", std::string(300, ' ') + "[[]]" + std::string(255, '['), false},
        {"sequential, not nested", std::string(1000, ' ') + "[[],[],[],[]]", false},
    };
    for (const Case& c : cases) {
        auto problem = JsonDepthProblem(c.Text);
        EXPECT_EQ(problem.has_value(), c.Refused) << c.Name;
    }
    // Bytes are numbered from 0, so the third bracket, the first past a limit of 2, is at byte 2.
    EXPECT_EQ(*JsonDepthProblem("[[[", 2), "nested deeper than 2 levels (at byte 2)");
}

// The bounded parse reads a text once; what it gives back, or refuses with, is what a
// depth scan and then a plain parse would.
TEST(JsonDepth, BoundedParseGivesThePlainParseOrTheDepthProblem) {
    struct Case {
        const char* Name;
        std::string Text;
        bool TooDeep;
    };
    const std::string atLimit = std::string(256, '[') + std::string(256, ']');
    // Depth wins over syntax: the text starting "[1,," is already broken at its second comma, yet
    // the 300 brackets after it make the depth problem the expected result.
    const Case cases[] = {
        {"at the limit", atLimit, false},
        {"a document", R"({"b": [1, 2.5, "x", null, true], "a": {"c": {}}})", false},
        {"a syntax error", R"({"a": [1,, 2]})", false},
        {"not closed", R"({"a": [1)", false},
        {"text after the document", R"({"a": 1} x)", false},
        {"one past", "[" + atLimit + "]", true},
        {"too deep and not closed", std::string(300, '{'), true},
        {"a syntax error before it nests too deep", "[1,," + std::string(300, '['), true},
        {"too deep after a syntax error's place", "[" + std::string(300, '[') + "x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.TooDeep) {
            try {
                ParseBoundedJson(c.Text);
                ADD_FAILURE() << "parsed";
            } catch (const JsonTooDeep& e) {
                EXPECT_EQ(e.what(), *JsonDepthProblem(c.Text));
            }
            continue;
        }
        // An empty string stands for a plain parse that succeeded, so a bounded parse that returns
        // where the plain one failed, or the reverse, fails the test.
        std::string plainError;
        nlohmann::ordered_json plain;
        try {
            plain = nlohmann::ordered_json::parse(c.Text);
        } catch (const nlohmann::json::exception& e) {
            plainError = e.what();
        }
        try {
            nlohmann::ordered_json bounded = ParseBoundedJson(c.Text);
            EXPECT_TRUE(plainError.empty()) << plainError;
            // The dumps also compare member order; the sample document puts "b" before "a" for
            // this.
            EXPECT_EQ(bounded.dump(), plain.dump());
        } catch (const nlohmann::json::exception& e) {
            EXPECT_EQ(e.what(), plainError);
        }
    }
}

TEST(JsonDepth, ContentFilesRefuseDeepNestingAndHugeSizes) {
    test::TempDirectory folder;
    auto deep = folder.Path() / "deep.json";
    // Far past the limit, so the depth must be noticed before the parser nests through all of it.
    std::ofstream(deep) << R"({"objects":[)" << std::string(100000, '[') << std::string(100000, ']') << "]}";
    JsonFile read = JsonFile::Read(deep);
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // check.
    EXPECT_EQ(read.Problem.rfind("invalid JSON: nested deeper than 256 levels", 0), 0u) << read.Problem;

    auto huge = folder.Path() / "huge.json";
    // resize_file needs an existing file, so the comma expression creates it and then yields its
    // path. The new size is one byte over the maximum of 16777216.
    std::filesystem::resize_file((std::ofstream(huge) << "", huge), JsonFile::MaximumBytes + 1);
    read = JsonFile::Read(huge);
    EXPECT_NE(read.Problem.find("more than the 16777216 a content file may hold"), std::string::npos) << read.Problem;

    read = JsonFile::Read(folder.Path() / "missing.json");
    EXPECT_EQ(read.Problem, "file not found");
    // A directory of that name gives the same problem as a missing file.
    std::filesystem::create_directory(folder.Path() / "folder.json");
    read = JsonFile::Read(folder.Path() / "folder.json");
    EXPECT_EQ(read.Problem, "file not found");

    auto fine = folder.Path() / "fine.json";
    std::ofstream(fine) << R"({"a":[[1]]})";
    read = JsonFile::Read(fine);
    EXPECT_TRUE(read.Problem.empty()) << read.Problem;
    EXPECT_EQ(read.Document["a"][0][0], 1);
}

} // namespace
} // namespace hog
