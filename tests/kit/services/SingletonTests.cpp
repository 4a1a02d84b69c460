/*
 * Exercises the singleton base for manager components, its log helpers and settings overrides, and
 * the player's identifier. A probe manager counts its awakes and starts and records what its label
 * was on awaking. Tests build objects in a scene that is not yet active, then activate it, which
 * registers the first instance and turns later copies away. Step then runs a frame, in which
 * starts happen and destroyed objects go.
 */
#include "kit/services/PlayerID.h"
#include "kit/services/Singleton.h"
#include "platform/app/Application.h"
#include "platform/scene/ComponentRegistry.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// Passes itself to the base as the template argument, which gives it an Instance of its own type.
class ProbeManager : public Singleton<ProbeManager> {
    HOG_COMPONENT(ProbeManager)
public:
    void VisitFields(FieldVisitor& visitor) override {
        // The base visits its own fields here. Without this call dontDestroyOnLoad could not be
        // set from the kit settings, as a test below does.
        Singleton::VisitFields(visitor);
        visitor.Field("label", label);
        visitor.Field("limit", limit);
    }
    void OnStart() override { ++starts; }
    void Say(const std::string& text) { Log(text); }
    void Warn(int number) { Warning(number); }
    void Fail(const std::string& text) { Error(text); }
    // Takes effect only if called before the scene is activated, when the base decides where the
    // object lives.
    void Keep() { dontDestroyOnLoad = true; }

    int awakes = 0;
    int starts = 0;
    std::string label = "scene";
    int limit = 1;
    std::string awakeLabel;

protected:
    void OnAwake() override {
        ++awakes;
        // Copies the label at this moment, so a test can tell a value set before awaking from one
        // set later.
        awakeLabel = label;
    }
};

// Kept outside the component because the component is destroyed before its count is read.
int siblingStarts = 0;

// A sibling on the duplicate's object, which must go with it.
class SiblingProbe : public Component {
    HOG_COMPONENT(SiblingProbe)
public:
    void OnStart() override { ++siblingStarts; }
};

class SingletonBase : public test::EngineFixture {
protected:
    // Leaves activation to the caller, so that fields and settings can still be changed before the
    // manager awakes.
    ProbeManager& Make(Scene& scene, const std::string& name, bool keep = false) {
        GameObject& object = scene.CreateObject(name);
        auto& manager = object.AddComponent<ProbeManager>();
        if (keep) manager.Keep();
        return manager;
    }
};

TEST_F(SingletonBase, FirstComponentBecomesTheInstanceAndAwakesOnce) {
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    Scene& scene = engine->NewScene("Kit");
    auto& manager = Make(scene, "Manager");
    engine->ActivateScene(scene);
    EXPECT_EQ(ProbeManager::Instance(), &manager);
    EXPECT_EQ(manager.awakes, 1);
}

TEST_F(SingletonBase, DuplicateIsRemovedWithItsWholeObjectBeforeStarting) {
    Scene& first = engine->NewScene("First");
    auto& original = Make(first, "Manager");
    engine->ActivateScene(first);
    // Lets the original start, so that the count of 1 at the end shows it was not started again.
    Step();

    Scene& second = engine->NewScene("Second");
    GameObject& copyObject = second.CreateObject("Copy");
    // The counter outlives each test, so it is reset before use.
    siblingStarts = 0;
    auto& sibling = copyObject.AddComponent<SiblingProbe>();
    auto& copy = copyObject.AddComponent<ProbeManager>();
    // Handles read as false once their object is gone, which plain references cannot show.
    Handle<GameObject> copyHandle(&copyObject);
    Handle<SiblingProbe> siblingHandle(&sibling);
    engine->ActivateScene(second);
    // The copy still exists here, since its removal takes effect in the next Step. After that only
    // the handles may be used.
    EXPECT_EQ(copy.awakes, 0);
    EXPECT_EQ(ProbeManager::Instance(), &original);
    Step();
    EXPECT_FALSE(copyHandle);
    EXPECT_FALSE(siblingHandle);
    EXPECT_EQ(siblingStarts, 0);
    EXPECT_EQ(ProbeManager::Instance(), &original);
    EXPECT_EQ(original.starts, 1);
}

TEST_F(SingletonBase, InstanceReadsEmptyOnceDestroyedAndTheNextCopyRegisters) {
    Scene& first = engine->NewScene("First");
    auto& manager = Make(first, "Manager");
    engine->ActivateScene(first);
    engine->Destroy(manager.GetGameObject());
    // The destroyed manager goes in this frame; only after it is Instance checked for null.
    Step();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);

    Scene& second = engine->NewScene("Second");
    auto& next = Make(second, "Manager");
    engine->ActivateScene(second);
    EXPECT_EQ(ProbeManager::Instance(), &next);
    EXPECT_EQ(next.awakes, 1);
}

TEST_F(SingletonBase, KeptInstanceLivesInTheKeptScene) {
    Scene& scene = engine->NewScene("Kit");
    auto& kept = Make(scene, "Kept", true);
    engine->ActivateScene(scene);
    EXPECT_EQ(&kept.GetGameObject().GetScene(), &engine->KeptScene());
}

TEST_F(SingletonBase, LogLinesCarryTheBoldClassPrefixAndTheComponent) {
    Scene& scene = engine->NewScene("Kit");
    auto& manager = Make(scene, "Manager");
    engine->ActivateScene(scene);
    // Starts after activation, so only the three lines below are captured.
    LogCapture capture;
    manager.Say("hello");
    manager.Warn(42);
    manager.Fail("broken");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].Level, LogLevel::Info);
    EXPECT_EQ(capture.Entries()[0].Text, "<b>[ProbeManager]</b> hello");
    EXPECT_EQ(capture.Entries()[1].Level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[1].Text, "<b>[ProbeManager]</b> 42");
    EXPECT_EQ(capture.Entries()[2].Level, LogLevel::Error);
    EXPECT_EQ(capture.Entries()[2].Text, "<b>[ProbeManager]</b> broken");
    // The context names the component the line came from, apart from the text with its class
    // prefix.
    EXPECT_EQ(capture.Entries()[0].Context, manager.DescribeForLog());
}

TEST_F(SingletonBase, KitSettingsOverrideSceneValuesBeforeAwake) {
    KitSettings::Set({{"ProbeManager", {{"label", "build"}, {"limit", 7}}}});
    Scene& scene = engine->NewScene("Kit");
    auto& manager = Make(scene, "Manager");
    engine->ActivateScene(scene);
    // Checks the recorded label and not the current one, which would also match if the override
    // came after awaking.
    EXPECT_EQ(manager.awakeLabel, "build");
    EXPECT_EQ(manager.limit, 7);
}

TEST_F(SingletonBase, KitSettingsCanKeepTheManagerAcrossLoads) {
    // Gives the same result as calling Keep, but through the settings and with no change to the
    // scene.
    KitSettings::Set({{"ProbeManager", {{"dontDestroyOnLoad", true}}}});
    Scene& scene = engine->NewScene("Kit");
    auto& manager = Make(scene, "Manager");
    engine->ActivateScene(scene);
    EXPECT_EQ(&manager.GetGameObject().GetScene(), &engine->KeptScene());
}

// Uses no fixture: the test makes its own directories and engine, and the directories are declared
// first so that they outlive the engine.
TEST(PlayerIdentifier, IsTheDeviceIdentifierAndStableWithinARun) {
    test::TempDirectory data, content;
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = content.Path();
    auto engine = std::make_unique<Engine>(std::move(options));
    const std::string first = PlayerID::ID();
    EXPECT_EQ(first, Application::DeviceUniqueIdentifier());
    EXPECT_FALSE(first.empty());
    // Read once a run: a device identifier that changes later (another device-id file
    // read by the platform) does not change whom the services already know.
    engine->Statics<Application::State>().DeviceIdentifier = "11111111-2222-4333-8444-555555555555";
    // Confirms that the platform now reports the new identifier. Otherwise the last check would
    // pass without proving that PlayerID keeps its first reading.
    ASSERT_EQ(Application::DeviceUniqueIdentifier(), "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(PlayerID::ID(), first);
}

} // namespace
} // namespace hog
