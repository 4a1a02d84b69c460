/*
 * Checks how a list of argument strings becomes either a filled-in CommandLine or a
 * CommandLineError, without starting an engine. The tests that parse go through the local Parse
 * helper and look at one alternative of the variant it returns. Two of them are tables, one of
 * accepted lists with a check for each and one of refused lists with the exact message, so a new
 * option is covered by adding rows. The usage test keeps its own list of option names, which has
 * to be extended by hand as well.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hog {
namespace {

// Taking a vector by value lets a test pass a braced list. The views in these tests point at
// string literals, so they stay valid for as long as a test looks at the result.
std::variant<CommandLine, CommandLineError> Parse(std::vector<std::string_view> arguments) {
    return CommandLine::Parse(arguments);
}

TEST(CommandLineTest, NoArgumentsGiveTheDefaults) {
    auto parsed = Parse({});
    // This has to be an ASSERT, since std::get below throws when the variant holds the error.
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    const auto& line = std::get<CommandLine>(parsed);
    EXPECT_EQ(line.Backend, HostBackend::Desktop);
    EXPECT_FALSE(line.DataDirectory);
    EXPECT_EQ(line.ContentDirectory, std::filesystem::path(HOG_CONTENT_DIR));
    EXPECT_FALSE(line.ConfigFile);
    // Neither run limit is set by default, while the length of a frame below does have a default
    // of its own.
    EXPECT_FALSE(line.Frames);
    EXPECT_FALSE(line.Seconds);
    EXPECT_DOUBLE_EQ(line.FrameSeconds, 1.0 / 60.0);
    EXPECT_FALSE(line.Screenshots);
    EXPECT_EQ(line.Width, 1280);
    EXPECT_EQ(line.Height, 720);
    EXPECT_EQ(line.Control, ControlSource::None);
    EXPECT_FALSE(line.Help);
    EXPECT_FALSE(line.ListNotifications);
    EXPECT_FALSE(line.Debug);
}

// One accepted list and the check of what it must produce. A check looks just at the fields its
// arguments are about; the defaults have their own test. It returns void, which the ASSERT macros
// need inside a lambda.
struct GoodCase {
    std::vector<std::string_view> Arguments;
    std::function<void(const CommandLine&)> Check;
};

TEST(CommandLineTest, GoodArgumentListsAreRead) {
    const std::vector<GoodCase> cases = {
        {{"--headless"}, [](auto& l) { EXPECT_EQ(l.Backend, HostBackend::Headless); }},
        {{"--data-dir", "/tmp/d"}, [](auto& l) { EXPECT_EQ(l.DataDirectory, std::filesystem::path("/tmp/d")); }},
        {{"--content", "c"}, [](auto& l) { EXPECT_EQ(l.ContentDirectory, std::filesystem::path("c")); }},
        {{"--config", "kit.json"}, [](auto& l) { EXPECT_EQ(l.ConfigFile, std::filesystem::path("kit.json")); }},
        {{"--frames", "120"}, [](auto& l) { EXPECT_EQ(l.Frames, 120); }},
        {{"--seconds", "2.5"}, [](auto& l) { EXPECT_EQ(l.Seconds, 2.5); }},
        {{"--fixed-dt", "0.02"}, [](auto& l) { EXPECT_DOUBLE_EQ(l.FrameSeconds, 0.02); }},
        {{"--screenshot-every", "30", "shots"},
         [](auto& l) {
             // Guards the dereferences below. A failure here leaves only this lambda, so the loop
             // goes on with the next row.
             ASSERT_TRUE(l.Screenshots);
             EXPECT_EQ(l.Screenshots->EveryFrames, 30);
             EXPECT_EQ(l.Screenshots->Directory, std::filesystem::path("shots"));
         }},
        {{"--size", "800x600"},
         [](auto& l) {
             // The two sides differ, so swapping width and height would show.
             EXPECT_EQ(l.Width, 800);
             EXPECT_EQ(l.Height, 600);
         }},
        {{"--control", "-"}, [](auto& l) { EXPECT_EQ(l.Control, ControlSource::StandardInput); }},
        {{"--help"}, [](auto& l) { EXPECT_TRUE(l.Help); }},
        {{"--debug"}, [](auto& l) { EXPECT_TRUE(l.Debug); }},
        {{"--edit", "scenes/Library.json"}, [](auto& l) { EXPECT_EQ(l.EditScene, "scenes/Library.json"); }},
        {{"--headless", "--edit", "scenes/Attic.json", "--control", "-"},
         [](auto& l) { EXPECT_EQ(l.EditScene, "scenes/Attic.json"); }},
        {{"--list-notifications", "--data-dir", "d"},
         [](auto& l) {
             // Listing notifications is accepted together with a data directory, and both must be
             // kept.
             EXPECT_TRUE(l.ListNotifications);
             EXPECT_EQ(l.DataDirectory, std::filesystem::path("d"));
         }},
        // Help wins over anything else on the line, even a bad option.
        {{"--frames", "x", "--help"}, [](auto& l) { EXPECT_TRUE(l.Help); }},
        // A later value replaces an earlier one.
        {{"--size", "10x10", "--size", "20x30"}, [](auto& l) { EXPECT_EQ(l.Height, 30); }},
        {{"--headless", "--control", "-", "--data-dir", "d", "--content", "c", "--size", "1x2"},
         [](auto& l) {
             // Five options on one line must not disturb each other, so each one is checked.
             EXPECT_EQ(l.Backend, HostBackend::Headless);
             EXPECT_EQ(l.Control, ControlSource::StandardInput);
             EXPECT_EQ(l.DataDirectory, std::filesystem::path("d"));
             EXPECT_EQ(l.Width, 1);
             EXPECT_EQ(l.Height, 2);
         }},
    };
    for (const auto& c : cases) {
        // Adds the row's arguments to the failure output, since the checks report the same source
        // line for whichever row fails.
        SCOPED_TRACE(::testing::PrintToString(c.Arguments));
        auto parsed = Parse(c.Arguments);
        // A row that is refused by mistake reports the parser's own message and is skipped, so the
        // remaining rows still run and std::get is not reached with an error inside.
        if (auto* error = std::get_if<CommandLineError>(&parsed)) {
            ADD_FAILURE() << error->Message;
            continue;
        }
        c.Check(std::get<CommandLine>(parsed));
    }
}

TEST(CommandLineTest, BadArgumentListsNameTheOptionAndTheReason) {
    // Each row pairs a list with its whole message. An option where a value belongs counts as a
    // missing value, as in --data-dir --headless, but a single dash does not: -0.1 after
    // --fixed-dt is read as a number and refused for its range. Likewise 99999999999 is a proper
    // whole number, so it is called too large and not malformed. The last rows hold options that
    // are fine alone but refused in combination.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--fast"}, "--fast: unknown option"},
        {{"run"}, "run: unknown option"},
        {{"--frames"}, "--frames: missing value"},
        {{"--data-dir", "--headless"}, "--data-dir: missing value"},
        {{"--frames", "ten"}, "--frames: \"ten\" is not a whole number"},
        {{"--frames", "10x"}, "--frames: \"10x\" is not a whole number"},
        {{"--frames", "1.5"}, "--frames: \"1.5\" is not a whole number"},
        {{"--frames", "0"}, "--frames: 0 must be greater than 0"},
        {{"--frames", "-3"}, "--frames: -3 must be greater than 0"},
        {{"--frames", "99999999999"}, "--frames: 99999999999 is too large"},
        {{"--seconds", "soon"}, "--seconds: \"soon\" is not a number"},
        {{"--seconds", "inf"}, "--seconds: \"inf\" is not a number"},
        {{"--seconds", "nan"}, "--seconds: \"nan\" is not a number"},
        {{"--seconds", "0"}, "--seconds: 0 must be greater than 0"},
        {{"--fixed-dt", "-0.1"}, "--fixed-dt: -0.1 must be greater than 0"},
        {{"--fixed-dt"}, "--fixed-dt: missing value"},
        {{"--screenshot-every", "10"}, "--screenshot-every: missing value"},
        {{"--screenshot-every", "0", "dir"}, "--screenshot-every: 0 must be greater than 0"},
        {{"--size", "800"}, "--size: \"800\" is not WIDTHxHEIGHT"},
        {{"--size", "800x"}, "--size: \"800x\" is not WIDTHxHEIGHT"},
        {{"--size", "axb"}, "--size: \"axb\" is not WIDTHxHEIGHT"},
        {{"--size", "0x600"}, "--size: 0x600 must be greater than 0 each way"},
        {{"--control", "commands.txt"}, "--control: \"commands.txt\" is not supported; only - (standard input) is"},
        {{"--frames", "10", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
        {{"--edit"}, "--edit: missing value"},
        {{"--headless", "--edit", "scenes/Attic.json"},
         "--edit --headless needs --control, --frames or --seconds: the editor never ends by itself"},
        {{"--control", "-", "--frames", "10"},
         "--control cannot be used with --frames or --seconds: commands decide how long the game runs"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        auto parsed = Parse(arguments);
        // Unlike the table of good lists, this stops the whole test at the first row that is
        // wrongly accepted, because the line below needs an error to read.
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed));
        // The text is compared in full, so rewording a message in the parser means changing its
        // row here.
        EXPECT_EQ(std::get<CommandLineError>(parsed).Message, message);
    }
}

TEST(CommandLineTest, UsageNamesEveryOption) {
    std::string usage = CommandLine::Usage();
    // The find is a plain substring search: it shows that the name appears somewhere in the text,
    // not that its description is right.
    for (std::string_view option :
         {"--headless", "--data-dir", "--content", "--config", "--frames", "--seconds", "--fixed-dt",
          "--screenshot-every", "--size", "--control", "--list-notifications", "--edit", "--debug", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // The usage text must also show the built-in content directory, which is the default checked
    // in the first test.
    EXPECT_NE(usage.find(HOG_CONTENT_DIR), std::string::npos);
}

} // namespace
} // namespace hog
