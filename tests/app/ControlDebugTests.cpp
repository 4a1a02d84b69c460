/*
 * Sends the debug command through the control interface and compares the JSON answers with what
 * really happened to the options. SetUp registers one set of options whose callbacks change the
 * fixture's own members or quit the application. Each test runs a script, one command a line, and
 * then checks the answers together with those members or the engine's state.
 */
#include "ControlFixture.h"

#include "platform/app/Application.h"
#include "platform/debug/DebugOptionRegistry.h"

#include <gtest/gtest.h>

namespace hog::test {
namespace {

using nlohmann::json;

class ControlDebug : public ControlFixture {
protected:
    // The callbacks capture the fixture, so a switch or button used in a script acts on this
    // test's own members.
    void SetUp() override {
        ControlFixture::SetUp();
        DebugOptionRegistry::Add({"Search",
                                  {{"Show all", [this] { return showAll; }, [this](bool on) { showAll = on; }}},
                                  {{"Find one", [this] { ++found; }}, {"Leave", [] { Application::Quit(); }}}});
    }
    // Starts as true so that switching it off makes a visible change.
    bool showAll = true;
    int found = 0;
};

TEST_F(ControlDebug, ListsSetsAndActsOnSwitchesAndButtons) {
    // The same listing is asked for before and after the changes, so the last answer must show the
    // switch's new value.
    auto answers = Run(R"({"cmd":"debug"})"
                       "\n"
                       R"({"cmd":"debug","switch":"Show all","value":false})"
                       "\n"
                       R"({"cmd":"debug","press":"Find one"})"
                       "\n"
                       R"({"cmd":"debug"})"
                       "\n");
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0], json::parse(R"({"ok":true,"sets":[{"name":"Search","switches":{"Show all":true},)"
                                      R"("buttons":["Find one","Leave"]}]})"));
    EXPECT_EQ(answers[1], json::parse(R"({"ok":true})"));
    EXPECT_EQ(answers[2], json::parse(R"({"ok":true})"));
    EXPECT_FALSE(showAll);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(answers[3]["sets"][0]["switches"]["Show all"], false);
}

TEST_F(ControlDebug, UnknownOptionsAndBadValuesAreRefused) {
    auto answers = Run(R"({"cmd":"debug","press":"Find all"})"
                       "\n"
                       R"({"cmd":"debug","switch":"Find one","value":true})"
                       "\n"
                       R"({"cmd":"debug","switch":"Show all","value":"no"})"
                       "\n");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["error"], "debug: no debug button \"Find all\"");
    // The name exists, but as a button: switches and buttons are looked up separately.
    EXPECT_EQ(answers[1]["error"], "debug: no debug switch \"Find one\"");
    EXPECT_EQ(answers[2]["error"], "debug: \"value\" must be true or false, not string");
    // A refused command must leave the options as they were.
    EXPECT_TRUE(showAll);
    EXPECT_EQ(found, 0);
}

TEST_F(ControlDebug, AButtonThatQuitsEndsTheSession) {
    auto answers = Run(R"({"cmd":"debug","press":"Leave"})"
                       "\n"
                       R"({"cmd":"debug"})"
                       "\n");
    // The second command gets no answer, because the session ends with the quit.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], json::parse(R"({"ok":true,"quit":true})"));
    EXPECT_TRUE(engine->HasQuit());
}

} // namespace
} // namespace hog::test
