/*
 * Records every lifecycle step of test components in one shared journal and compares it with the
 * expected sequence. Waking an object creates and enables its components at once, while start and
 * the first update wait for the next Step. Other tests cover destruction at the frame's end or
 * immediately, a step that throws, and scene loads, where kept objects live on and the rest are
 * torn down. Handles tell whether an object still exists without touching freed memory.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace hog {
namespace {

// Shared by all recorders, so entries of different components keep their true order. SetUp empties
// it, and a test clears it again to look only at what follows.
std::vector<std::string> journal;

// Writes every step it receives to the journal as "<label>.<step>".
class Recorder : public Component {
    HOG_COMPONENT(Recorder)
public:
    explicit Recorder(std::string label = "", int order = 0) : Label(std::move(label)), Order(order) {}
    std::string Label;
    int Order = 0;
    bool ThrowInUpdate = false;

    int UpdateOrder() const override { return Order; }
    void OnCreate() override { journal.push_back(Label + ".create"); }
    void OnEnable() override { journal.push_back(Label + ".enable"); }
    void OnStart() override { journal.push_back(Label + ".start"); }
    // The entry is written before the throw, so a failing update still shows in the journal.
    void OnUpdate() override {
        journal.push_back(Label + ".update");
        if (ThrowInUpdate) throw std::runtime_error("broken on purpose");
    }
    void OnDisable() override { journal.push_back(Label + ".disable"); }
    void OnDestroy() override { journal.push_back(Label + ".destroy"); }
};

class Lifecycle : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }

    Recorder& Add(GameObject& object, std::string label, int order = 0) {
        // Label and order are given at construction: on a live object the creation step runs inside AddComponent.
        return object.AddComponent<Recorder>(std::move(label), order);
    }
};

// The position in Orders gives the label: the first component is "a", the next "b". Expected is
// the whole journal after one frame.
struct OrderCase {
    const char* Name;
    std::vector<int> Orders;
    std::vector<std::string> Expected;
};

class LifecycleOrder : public Lifecycle, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LifecycleOrder, CreatesEveryComponentBeforeAnyStartsInUpdateOrder) {
    Scene& scene = engine->NewScene("Test");
    GameObject& root = scene.CreateObject("Root");
    // For {100, 0, -1000} this makes a with 100, b with 0 and c with -1000, so c has to lead in
    // every phase although it was created last.
    for (size_t i = 0; i < GetParam().Orders.size(); ++i)
        Add(scene.CreateObject("O" + std::to_string(i), &root), std::string(1, char('a' + i)), GetParam().Orders[i]);
    engine->ActivateScene(scene);
    Step();
    EXPECT_EQ(journal, GetParam().Expected);
}

// Each phase runs through all components before the next begins, so no component starts while
// another is still to be created. Equal orders fall back on the order of creation, and the values
// compare as numbers: 0, then 9, then 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(OrderCase{"SameOrderKeepsCreationOrder",
                                {0, 0},
                                {"a.create", "b.create", "a.enable", "b.enable", "a.start", "b.start", "a.update",
                                 "b.update"}},
                      OrderCase{"LowerOrderFirst",
                                {100, 0, -1000},
                                {"c.create", "b.create", "a.create", "c.enable", "b.enable", "a.enable", "c.start",
                                 "b.start", "a.start", "c.update", "b.update", "a.update"}},
                      OrderCase{"NineBetweenDefaultAndHundred",
                                {100, 9, 0},
                                {"c.create", "b.create", "a.create", "c.enable", "b.enable", "a.enable", "c.start",
                                 "b.start", "a.start", "c.update", "b.update", "a.update"}}),
    [](const auto& testCase) { return testCase.param.Name; });

TEST_F(Lifecycle, InactiveObjectRunsNothingUntilActivated) {
    Scene& scene = engine->NewScene("Test");
    GameObject& sleeper = scene.CreateObject("Sleeper");
    sleeper.SetActive(false);
    Add(sleeper, "s");
    engine->ActivateScene(scene);
    // Several frames pass without even a creation step, which an inactive object gets only when it
    // is first activated.
    Step(3);
    EXPECT_TRUE(journal.empty());

    // Creation and enabling run inside this call; start and update come with the next frame.
    sleeper.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"s.create", "s.enable"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"s.create", "s.enable", "s.start", "s.update"}));

    journal.clear();
    // Deactivating only disables: no destruction step follows, and the next frame brings no
    // update.
    sleeper.SetActive(false);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"s.disable"}));
}

TEST_F(Lifecycle, InactiveParentKeepsChildAsleep) {
    Scene& scene = engine->NewScene("Test");
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent);
    Add(child, "c");
    parent.SetActive(false);
    engine->ActivateScene(scene);
    Step();
    // The child's own flag is untouched by the parent; only its state in the hierarchy changes,
    // and that is what decides whether it runs.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    Scene& scene = engine->NewScene("Test");
    GameObject& doomed = scene.CreateObject("Doomed");
    Recorder& recorder = Add(doomed, "d");
    engine->ActivateScene(scene);
    Step();
    // The references dangle once the object is destroyed; the handles can still be asked and then
    // turn false.
    Handle<GameObject> objectHandle(&doomed);
    Handle<Recorder> componentHandle(&recorder);

    journal.clear();
    // Only marks the object. It still gets its update in the coming frame and is disabled and
    // destroyed at the end of it.
    Destroy(doomed);
    EXPECT_TRUE(objectHandle) << "still there until the frame ends";
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"d.update", "d.disable", "d.destroy"}));
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(Lifecycle, DestroyImmediateRunsAtOnceAndSparesSiblings) {
    Scene& scene = engine->NewScene("Test");
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    Add(a, "a");
    Add(b, "b");
    engine->ActivateScene(scene);
    Step();
    journal.clear();
    // Disabling and destruction run before this returns, so the object must not be used
    // afterwards.
    DestroyImmediate(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy"}));
    Step();
    EXPECT_EQ(journal.back(), "b.update");
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.Roots()[0]->Name(), "B");
}

TEST_F(Lifecycle, ComponentNeverCreatedGetsNoDestructionStep) {
    Scene& scene = engine->NewScene("Test");
    GameObject& sleeper = scene.CreateObject("Sleeper");
    sleeper.SetActive(false);
    Add(sleeper, "s");
    engine->ActivateScene(scene);
    // The object was never active, so its component had no creation step; destruction pairs with
    // creation and is left out along with disabling.
    DestroyImmediate(sleeper);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, ExceptionInAStepIsLoggedWithItsComponentAndTheFrameGoesOn) {
    Scene& scene = engine->NewScene("Test");
    Recorder& broken = Add(scene.CreateObject("Broken"), "x");
    // This object is created first and updates first, so an exception that escaped its step would
    // keep "y" from updating in the same frame.
    broken.ThrowInUpdate = true;
    Add(scene.CreateObject("Fine"), "y");
    engine->ActivateScene(scene);
    // Has to exist before the frames run, since the failure is logged during them.
    LogCapture log;
    Step(2);
    // Two frames and two updates show that neither the frame of the first failure nor the next was
    // cut short.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "y.update"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "per-frame step of Recorder on 'Broken' failed: broken on purpose"));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
    Scene& scene = engine->NewScene("Test");
    Recorder& r = Add(scene.CreateObject("O"), "r");
    // Disabling the component is not the same as deactivating its object: the creation step still
    // runs on activation, and only enable, start and update are held back.
    r.SetEnabled(false);
    engine->ActivateScene(scene);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create"}));
    r.SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update"}));
}

TEST_F(Lifecycle, ComponentAddedToALiveObjectIsCreatedAtOnceAndStartsNextFrame) {
    Scene& scene = engine->NewScene("Test");
    GameObject& o = scene.CreateObject("O");
    engine->ActivateScene(scene);
    Step();
    // The scene is already live, so creation and enabling run within the call. The start step
    // waits for the next frame and comes right before the first update.
    Add(o, "late");
    EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable", "late.start", "late.update"}));
}

TEST_F(Lifecycle, KeptObjectSurvivesASceneLoad) {
    // The scene has to be in the content folder before the load below reads it. It has no objects,
    // so what remains afterwards is only what was kept.
    content.Write("scenes/Empty.json", "{\n  \"objects\": []\n}\n");
    Scene& scene = engine->NewScene("First");
    GameObject& kept = scene.CreateObject("Kept");
    Add(kept, "k");
    GameObject& lost = scene.CreateObject("Lost");
    Add(lost, "l");
    engine->ActivateScene(scene);
    engine->KeepAcrossLoads(kept);
    Step();
    Handle<GameObject> keptHandle(&kept), lostHandle(&lost);

    journal.clear();
    // The load tears down the first scene before it returns. The kept object gets no step at all,
    // neither disable nor a new create.
    SceneLoader::Current().LoadSceneNow("scenes/Empty.json");
    EXPECT_TRUE(keptHandle);
    EXPECT_FALSE(lostHandle);
    EXPECT_EQ(journal, (std::vector<std::string>{"l.disable", "l.destroy"}));
    Step();
    EXPECT_EQ(journal.back(), "k.update");
}

TEST_F(Lifecycle, UnloadRunsEveryDestructionStepWhileTheSceneIsIntact) {
    // Each destruction step looks at a sibling that the teardown has not freed yet.
    static std::vector<std::string> seen;
    // The list is static because a local class cannot use the function's ordinary locals; it
    // therefore outlives the test and is emptied for a repeated run.
    seen.clear();
    class Peer : public Component {
        HOG_COMPONENT(Peer)
    public:
        // Turns false when the other object is freed, so a teardown that freed objects one by one
        // would leave "gone" in the list.
        Handle<GameObject> Other;
        void OnDestroy() override { seen.push_back(Other ? Other->Name() : "gone"); }
    };
    content.Write("scenes/Empty.json", "{\n  \"objects\": []\n}\n");
    Scene& scene = engine->NewScene("First");
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    a.AddComponent<Peer>().Other = &b;
    b.AddComponent<Peer>().Other = &a;
    engine->ActivateScene(scene);
    SceneLoader::Current().LoadSceneNow("scenes/Empty.json");
    // A's step runs first and sees B, then B's step still sees A. Had A been freed right after its
    // own step, the second entry would be "gone".
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "A"}));
}

} // namespace
} // namespace hog
