/*
 * Supplies the scene tests with data assets and components that hand their members to a visitor
 * under fixed names. One VisitFields serves both directions, because the visitor decides whether a
 * member is read or filled. SceneTestAllKinds nests Spot and refers to objects, components and
 * assets, so it brings the other types together. SceneTestProbe stands apart: it visits nothing
 * and logs its lifecycle calls in a list that all probes share.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/curves/AnimationCurve.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hog::test {

enum class Shade { Red, Green, Blue };

// Neither a component nor an asset: its own non-virtual VisitFields is what lets it sit inside
// another type's field or vector. A new member joins the defaulted == by itself, but reaches the
// visitor only once VisitFields names it.
struct Spot {
    std::string Label;
    Vector2 Offset;
    int Weight = 1;

    void VisitFields(FieldVisitor& visitor) {
        visitor.Field("label", Label);
        visitor.Field("offset", Offset);
        visitor.Field("weight", Weight);
    }
    bool operator==(const Spot&) const = default;
};

// A kind of hidden object, as game data: a label and the sprite that shows it.
class SceneTestKind : public DataAsset {
    HOG_DATA_ASSET(SceneTestKind)
public:
    std::string Label;
    std::string Sprite;
    void VisitFields(FieldVisitor& visitor) override {
        visitor.Field("label", Label);
        visitor.Field("sprite", Sprite);
    }
};

class SceneTestRareKind : public SceneTestKind {
    HOG_DATA_ASSET(SceneTestRareKind)
public:
    int Rarity = 0;
    void VisitFields(FieldVisitor& visitor) override {
        // The base call comes first, so the order is label, sprite, rarity; without it the two
        // inherited fields would not be visited.
        SceneTestKind::VisitFields(visitor);
        visitor.Field("rarity", Rarity);
    }
};

class SceneTestAnchorAsset : public DataAsset {
    HOG_DATA_ASSET(SceneTestAnchorAsset)
public:
    Handle<GameObject> Anchor;
    void VisitFields(FieldVisitor& visitor) override { visitor.Field("anchor", Anchor); }
};

class SceneTestMarker : public Component {
    HOG_COMPONENT(SceneTestMarker)
public:
    int Id = 0;
    void VisitFields(FieldVisitor& visitor) override { visitor.Field("id", Id); }
};

// One field of every kind a file can hold.
class SceneTestAllKinds : public Component {
    HOG_COMPONENT(SceneTestAllKinds)
public:
    bool Flag = false;
    // This and several other members start at something other than zero or empty (3, 1.5,
    // "untitled", {1, 1}, Green), so a field left alone can be told from one set to zero.
    int Count = 3;
    float Speed = 1.5f;
    std::string Title = "untitled";
    Vector2 Size{1, 1};
    Vector3 Offset;
    Color Tint;
    AnimationCurve Fade;
    Shade Tone = Shade::Green;
    std::vector<int> Steps;
    std::vector<Spot> Spots;
    Spot Main;
    Handle<GameObject> Target;
    Handle<SceneTestMarker> Marker;
    std::shared_ptr<SceneTestKind> Kind;
    std::vector<Handle<GameObject>> Links;

    void VisitFields(FieldVisitor& visitor) override {
        visitor.Field("flag", Flag);
        visitor.Field("count", Count);
        visitor.Field("speed", Speed);
        visitor.Field("title", Title);
        visitor.Field("size", Size);
        visitor.Field("offset", Offset);
        visitor.Field("tint", Tint);
        visitor.Field("fade", Fade);
        // The visited name differs from the member's: data must say "shade", not "tone".
        visitor.Field("shade", Tone);
        visitor.Field("steps", Steps);
        visitor.Field("spots", Spots);
        visitor.Field("main", Main);
        visitor.Field("target", Target);
        visitor.Field("marker", Marker);
        visitor.Field("kind", Kind);
        visitor.Field("links", Links);
    }
    // A narrower view than VisitFields: two of the sixteen fields count as state.
    void VisitState(StateVisitor& visitor) const override {
        visitor.State("count", Count);
        visitor.State("size", Size);
    }
};

// Records its creation and start steps, named by its object, in one shared list.
class SceneTestProbe : public Component {
    HOG_COMPONENT(SceneTestProbe)
public:
    // The list is made on the first call and lives until the program ends. Nothing here empties
    // it, so entries from earlier probes stay unless the caller clears it through the returned
    // reference. A probe on an object named "Door" adds "create Door", then "start Door".
    static std::vector<std::string>& Steps() {
        static std::vector<std::string> steps;
        return steps;
    }
    void OnCreate() override { Steps().push_back("create " + GetGameObject().Name()); }
    void OnStart() override { Steps().push_back("start " + GetGameObject().Name()); }
};

// Deliberately left out of the registry.
class SceneTestUnregistered : public Component {
    HOG_COMPONENT(SceneTestUnregistered)
};

} // namespace hog::test

// Stands outside hog::test because the primary template belongs to hog. Names follow the order of
// the enumerators, so index 1 is Green; a new shade needs its name in the same place and a larger
// array.
template <>
struct hog::EnumNames<hog::test::Shade> {
    static constexpr std::array<std::string_view, 3> Names{"Red", "Green", "Blue"};
};
