/*
 * Holds ComponentCast to the answers of dynamic_cast, for hits, misses and an interface that lies
 * at another address than the component. Components are made in three ways, since what the cast
 * knows of the concrete type depends on how the component came to be. Each question is put twice,
 * to cover both the learning and the learnt answer, and once from a second thread. The last test
 * checks that lookups on an object find interfaces too, in the order the components were added.
 */
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace hog {
namespace {

// An interface that is not the first base, so its part sits away from the component's.
class Listener {
public:
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
    int padding[3] = {};
};

class Speaker : public Component {
    HOG_COMPONENT(Speaker)
};

// The Component part comes first, through Speaker, and Listener second, so a cast to Listener has
// to move the pointer and cannot just relabel it.
class LoudSpeaker : public Speaker, public Listener {
    HOG_COMPONENT(LoudSpeaker)
public:
    int Heard() const override { return 7; }
};

class Bystander : public Component {
    HOG_COMPONENT(Bystander)
};

// Puts the class into the registry under its name, where the loaded component of the first test is
// looked up.
HOG_REGISTER_COMPONENT(LoudSpeaker)

class ComponentCasts : public test::EngineFixture {
protected:
    // Makes a new scene on every call, so a test calls it once and keeps the reference.
    GameObject& Object() { return engine->NewScene("Test").CreateObject("Object"); }
};

// Every answer is the one dynamic_cast gives, for each way a component comes to be.
TEST_F(ComponentCasts, AnswerAsDynamicCastForEveryWayAComponentIsMade) {
    GameObject& object = Object();
    Component& added = object.AddComponent<LoudSpeaker>();
    // Handed over as a finished object, this one reports no concrete type, so the cast has to
    // manage without it. If that changed, the assertion below would stop the test rather than let
    // it pass without covering the case.
    Component& adopted = object.AddComponent(std::make_unique<LoudSpeaker>());
    Component& loaded = object.AddComponent(ComponentRegistry::Find("LoudSpeaker")->Create());
    ASSERT_EQ(adopted.ConcreteType(), Component::UnknownType) << "the fallback is what this case covers";
    // Held as plain Component pointers, so the static type gives the casts no help.
    for (Component* c : {&added, &adopted, &loaded}) {
        // Twice: the first call learns the pair, the second reads what was learnt.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(ComponentCast<LoudSpeaker>(c), dynamic_cast<LoudSpeaker*>(c));
            EXPECT_EQ(ComponentCast<Speaker>(c), dynamic_cast<Speaker*>(c));
            Listener* listener = ComponentCast<Listener>(c);
            ASSERT_NE(listener, nullptr);
            EXPECT_EQ(listener, dynamic_cast<Listener*>(c));
            // Different addresses prove that the pointer was moved; the call below then shows that
            // it was moved to the right place.
            EXPECT_NE(static_cast<void*>(listener), static_cast<void*>(c));
            EXPECT_EQ(listener->Heard(), 7);
            // Misses are asked in both rounds too, as a learnt "no" has to stay a "no".
            EXPECT_EQ(ComponentCast<Bystander>(c), nullptr);
            EXPECT_EQ(ComponentCast<Transform>(c), nullptr);
            EXPECT_EQ(ComponentCast<Component>(c), c);
            const Component* constant = c;
            EXPECT_EQ(ComponentCast<const Listener>(constant), dynamic_cast<const Listener*>(constant));
        }
    }
    EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(ComponentCasts, TellTheTwoKindsOfTransform) {
    Scene& scene = engine->NewScene("Test");
    Transform& plain = scene.CreateObject("Plain").GetTransform();
    Transform& rect = scene.CreateObject("Rect", nullptr, TransformKind::Rect).GetTransform();
    EXPECT_EQ(ComponentCast<RectTransform>(&plain), nullptr);
    EXPECT_EQ(ComponentCast<RectTransform>(&rect), dynamic_cast<RectTransform*>(&rect));
    // Guards the line above, which would also pass if both casts gave null.
    EXPECT_NE(ComponentCast<RectTransform>(&rect), nullptr);
    EXPECT_EQ(ComponentCast<Transform>(&rect), &rect);
}

// A worker's thread learns on its own and gives the same answers.
TEST_F(ComponentCasts, AnswerTheSameOnAnotherThread) {
    GameObject& object = Object();
    Component& c = object.AddComponent<LoudSpeaker>();
    // This thread has its answer before the worker starts, so the worker's answer is compared with
    // one already settled.
    Listener* here = ComponentCast<Listener>(&c);
    Listener* there = nullptr;
    // Starts as something other than null, so that null at the end can only come from the worker.
    // The pointer is never followed.
    Bystander* missing = reinterpret_cast<Bystander*>(&c);
    std::thread worker([&] {
        there = ComponentCast<Listener>(&c);
        missing = ComponentCast<Bystander>(&c);
    });
    // The worker writes locals of this test by reference; joining it first makes the reads below
    // see its results without a race.
    worker.join();
    EXPECT_EQ(there, here);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(ComponentCasts, LookupsFindInterfacesInComponentOrder) {
    GameObject& object = Object();
    object.AddComponent<Bystander>();
    auto& first = object.AddComponent<LoudSpeaker>();
    auto& second = object.AddComponent<LoudSpeaker>();
    // The Bystander in front is no Listener and is passed over. The cast moves the expected
    // pointer to the Listener part, which is what the lookup returns.
    EXPECT_EQ(object.GetComponent<Listener>(), static_cast<Listener*>(&first));
    EXPECT_EQ(object.GetComponents<Listener>(), (std::vector<Listener*>{&first, &second}));
    // The component goes at once, so its reference is dead from here on and the lookups move on to
    // the second.
    engine->DestroyImmediate(first);
    EXPECT_EQ(object.GetComponent<Speaker>(), &second);
    EXPECT_EQ(object.GetComponent<Listener>(), static_cast<Listener*>(&second));
}

} // namespace
} // namespace hog
