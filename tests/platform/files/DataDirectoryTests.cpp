/*
 * Exercises how a data directory is chosen and created, working on the real file system and the
 * real process environment. Environment changes are scoped objects that put the old value back on
 * destruction, so a test leaves HOME and XDG_DATA_HOME as it found them. The paths lie below a
 * scratch directory, which must outlive the checks made on them. The choice and error tests run a
 * table of cases through one loop, with a trace naming the case that failed. The environment is
 * shared by the whole process, so these tests can't run in parallel threads.
 */
#include "platform/files/DataDirectory.h"

#include "platform/files/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hog {
namespace {

// Sets (or, with nullopt, unsets) one environment variable for the life of the object.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* variable, const std::optional<std::string>& value) : name(variable) {
        // The old value is copied into a string before Apply runs, because setenv or unsetenv may
        // invalidate the pointer that getenv returned. A variable that was not set leaves previous
        // empty, and the destructor then unsets it again.
        if (const char* old = std::getenv(name)) previous = old;
        Apply(value);
    }
    ~EnvironmentOverride() { Apply(previous); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    // Only the pointer is kept, so the text must outlive the object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

TEST(DataDirectoryTest, PicksTheExplicitPathThenXdgDataHomeThenHome) {
    ScratchDirectory scratch;
    const std::string xdg = (scratch / "xdg").string();
    const std::string home = (scratch / "home").string();
    struct Case {
        const char* Name;
        std::optional<std::filesystem::path> Explicit;
        std::optional<std::string> XdgDataHome;
        std::filesystem::path Expected;
    };
    const std::vector<Case> cases = {
        {"explicit, nested and missing", scratch / "given" / "deep", xdg, scratch / "given" / "deep"},
        {"XDG_DATA_HOME", std::nullopt, xdg, scratch / "xdg" / "hog"},
        {"XDG_DATA_HOME empty", std::nullopt, "", scratch / "home" / ".local" / "share" / "hog"},
        {"XDG_DATA_HOME unset", std::nullopt, std::nullopt, scratch / "home" / ".local" / "share" / "hog"},
        {"XDG_DATA_HOME relative", std::nullopt, "relative/data", scratch / "home" / ".local" / "share" / "hog"},
    };
    // HOME stays set in the cases that expect XDG_DATA_HOME or the explicit path to win, which
    // shows that those take precedence over it.
    EnvironmentOverride homeOverride("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built anew in each round, so the previous case's value is undone before the next one is
        // applied.
        EnvironmentOverride xdgOverride("XDG_DATA_HOME", c.XdgDataHome);

        const auto resolved = DataDirectory::Resolve(c.Explicit, "hog");

        EXPECT_EQ(resolved, c.Expected);
        // None of the expected directories exists beforehand, so this shows that Resolve creates
        // missing parents too.
        EXPECT_TRUE(std::filesystem::is_directory(c.Expected));
        // Resolving an existing directory again is fine.
        EXPECT_EQ(DataDirectory::Resolve(c.Explicit, "hog"), c.Expected);
    }
}

TEST(DataDirectoryTest, ThrowsNamingTheDirectoryWhenItCannotBeUsed) {
    ScratchDirectory scratch;
    std::ofstream(scratch / "file") << "not a directory";
    struct Case {
        const char* Name;
        std::filesystem::path Explicit;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"a file is in the way", scratch / "file", "\"" + (scratch / "file").string() + "\" is not a directory"},
        {"a file is a parent", scratch / "file" / "data",
         "Cannot create data directory \"" + (scratch / "file" / "data").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Stays empty when Resolve doesn't throw. The search below then finds nothing and the case
        // fails, so no separate check for a missing exception is needed.
        std::string message;
        try {
            DataDirectory::Resolve(c.Explicit, "hog");
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
    }
}

TEST(DataDirectoryTest, ThrowsWhenNoLocationIsKnown) {
    // Both variables have to be unset here, since either one alone could supply a location.
    EnvironmentOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvironmentOverride home("HOME", std::nullopt);
    EXPECT_THROW(DataDirectory::Resolve(std::nullopt, "hog"), std::runtime_error);
}

} // namespace
} // namespace hog
