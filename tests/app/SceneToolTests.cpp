/*
 * Runs the scene tool as a child process and judges it by exit code, output, error text and the
 * scene file left on disk. Scenes go into one temporary directory and error text into another. The
 * helper that runs the tool returns once the child has ended, so a scene read afterwards is in its
 * final state.
 */
#include "app/ChildProcess.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hog {
namespace {

using json = nlohmann::ordered_json;

// The designers' scene tool, run as a designer runs it on a scene of their content.
class SceneTool : public ::testing::Test {
protected:
    struct Result {
        int Exit;
        std::string Output;
        std::string Errors;
    };
    // Closed input lets a tool that reads it see the end. Output is drained before the wait,
    // because a child blocked on a full pipe would never exit.
    Result Run(const std::vector<std::string>& arguments) {
        auto errors = scratch.Path() / "stderr.txt";
        test::ChildProcess tool(HOG_SCENETOOL, arguments, errors);
        tool.CloseInput();
        std::string output = tool.ReadRest();
        int exit = tool.Wait();
        return {exit, output, scratch.Read("stderr.txt")};
    }
    test::TempDirectory content;
    test::TempDirectory scratch;
};

TEST_F(SceneTool, HelpListsEveryDesignersOperation) {
    Result help = Run({"help"});
    EXPECT_EQ(help.Exit, 0);
    // The two spaces and the newline demand a whole listed line, so a longer name that begins with
    // MissedSpritesFinder.Find does not count for it.
    for (const char* operation :
         {"RandomSpriteSetter.Setup", "SpriteRendererRenamer.Rename", "TransformUtilities.ResetTransformWIthoutParent",
          "MissedSpritesFinder.Find", "MissedSpritesFinder.ParentBroken", "CharactersSceneSetter.SetCharacters",
          "CharactersSceneSetter.ClearScene", "BalloonGameService.RenameBalloonsSources"})
        EXPECT_NE(help.Output.find(std::string("  ") + operation + "\n"), std::string::npos) << operation;
}

TEST_F(SceneTool, AnOperationIsRunOnTheSceneFileAndSavedThere) {
    content.Write("scenes/Group.json",
                  json{{"objects",
                        {{{"name", "Group"},
                          {"transform", {{"position", {3, 2, 0}}, {"scale", {2, 2, 1}}}},
                          {"components", {{{"type", "TransformUtilities"}}}},
                          {"children", {{{"name", "Left"}, {"transform", {{"position", {1, 0, 0}}}}}}}}}}}
                      .dump(2));
    Result run = Run({"run", content.Path().string(), "scenes/Group.json",
                      "TransformUtilities.ResetTransformWIthoutParent", "Group"});
    ASSERT_EQ(run.Exit, 0) << run.Errors;
    EXPECT_EQ(
        run.Output,
        "scenes/Group.json: TransformUtilities.ResetTransformWIthoutParent on Group\nscenes/Group.json: written\n");
    json saved = json::parse(content.Read("scenes/Group.json"));
    const json& group = saved["objects"][0];
    // Passes with no transform or with one that has no position; contains goes first because
    // operator[] on a const json needs the key to exist.
    EXPECT_FALSE(group.contains("transform") && group["transform"].contains("position")) << group.dump();
    // The child stays where it stood in the world: 3 + 2 * 1 = 5 and 2 + 2 * 0 = 2.
    EXPECT_EQ(group["children"][0]["transform"]["position"], json({5, 2, 0}));
}

TEST_F(SceneTool, AnOperationThatCannotRunFailsAndLeavesTheFile) {
    content.Write("scenes/Plain.json", R"({"objects": [{"name": "Plain"}]})");
    // An unknown operation, an operation on an object without components, and a scene never
    // written. Rows need four entries for the index 3 below.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"run", content.Path().string(), "scenes/Plain.json", "Nothing.Such"},
          std::vector<std::string>{"run", content.Path().string(), "scenes/Plain.json", "MissedSpritesFinder.Find",
                                   "Plain"},
          std::vector<std::string>{"run", content.Path().string(), "scenes/Missing.json",
                                   "MissedSpritesFinder.Find"}}) {
        SCOPED_TRACE(arguments[3] + " " + arguments[2]);
        Result run = Run(arguments);
        EXPECT_EQ(run.Exit, 1);
        EXPECT_NE(run.Errors.find(arguments[2] + ": "), std::string::npos) << run.Errors;
        EXPECT_EQ(run.Output.find("written"), std::string::npos);
    }
    EXPECT_EQ(content.Read("scenes/Plain.json"), R"({"objects": [{"name": "Plain"}]})");
    // Exit code 2 marks a malformed command line, 1 an operation that failed.
    EXPECT_EQ(Run({"run", content.Path().string()}).Exit, 2) << "too few arguments";
}

} // namespace
} // namespace hog
