/*
 * Checks which asset paths the database accepts and the exact message for those it refuses. The
 * decision rests on the path's text: no file is created here, yet well-formed paths pass.
 */
#include "platform/scene/AssetDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace hog {
namespace {

TEST(AssetDatabaseContentPath, StaysInsideTheContentDirectory) {
    struct Case {
        const char* Path;
        // Part of the refusal, or null for a path that is let through.
        const char* Refusal;
    };
    // A whole ".." segment is refused even where the path would resolve inside the directory, as
    // in "sprites//../lamp.svg". Dots that are part of a longer name, such as "..lamp.svg" or
    // "...", pass, and so do empty and "." segments after the first name.
    const Case cases[] = {
        {"sprites/lamp.svg", nullptr},
        {"lamp.svg", nullptr},
        {"sprites//lamp.svg", nullptr},
        {"sprites/./lamp.svg", nullptr},
        {"sprites/..lamp.svg", nullptr},
        {"sprites/lamp../a.svg", nullptr},
        {"...", nullptr},
        {"", "not a content path"},
        {"/etc/passwd", "not a content path"},
        {"//etc/passwd", "not a content path"},
        {"..", "leaves the content directory"},
        {"../secrets.json", "leaves the content directory"},
        {"sprites/../../secrets.json", "leaves the content directory"},
        {"sprites/..", "leaves the content directory"},
        {"sprites//../lamp.svg", "leaves the content directory"},
        {"sprites/../", "leaves the content directory"},
    };
    AssetDatabase database("content");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        try {
            database.CheckContentPath(c.Path);
            EXPECT_EQ(c.Refusal, nullptr) << "let through";
        } catch (const AssetError& e) {
            // Stops the test before the null pointer could be appended to a string below.
            ASSERT_NE(c.Refusal, nullptr) << e.what();
            EXPECT_EQ(std::string(e.what()), "asset \"" + std::string(c.Path) + "\": " + c.Refusal);
        }
    }
}

} // namespace
} // namespace hog
