/*
 * Reads a component's fields from JSON, writes them out again and expects the same values back. A
 * case names a component type and its fields; the test finds the type in the registry, adds a new
 * component to an object, and runs the reader and then the writer over it. Both go through the
 * component's own VisitFields, so a field left out there is missed by both, and comparing with the
 * case reveals it.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/FieldWriter.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace hog {
namespace {

// Each type's fields, set away from their defaults, as a scene file holds them.
struct FieldsCase {
    const char* Type;
    const char* Fields;
};

class EditorFields : public test::EngineFixture, public ::testing::WithParamInterface<FieldsCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The cases refer to these paths, so the files are in place before a component reads its
        // fields.
        content.Write("sprites/lamp.svg", R"(<svg width="10" height="20"/>)");
        content.Write("animations/idle.json", R"({"length": 1, "loop": true})");
        content.Write("animations/wave.json", R"({"length": 2})");
    }
};

TEST_P(EditorFields, ReadFromASceneFileAndWriteBackUnchanged) {
    const ComponentTypeInfo* type = ComponentRegistry::Find(GetParam().Type);
    ASSERT_NE(type, nullptr) << "registered";
    GameObject& object = engine->NewScene("Level").CreateObject("Object");
    Component& component = object.AddComponent(type->Create());
    auto fields = nlohmann::ordered_json::parse(GetParam().Fields);
    FieldReader(fields, "Object", ReadPass::Values).Read([&component](FieldVisitor& v) { component.VisitFields(v); });

    auto written = FieldWriter(component, {}).Write([&component](FieldVisitor& v) { component.VisitFields(v); });
    // Indexing with a missing key inserts a null, so a field that was not written fails here.
    // After the loop written holds at least the case's keys, and a larger size means the component
    // wrote a field the case does not name.
    for (auto& [key, value] : fields.items()) EXPECT_EQ(written[key], value) << key;
    EXPECT_EQ(written.size(), fields.size()) << "every field is named in the case";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorFields,
    ::testing::Values(
        FieldsCase{"SpriteRenderer", R"({"sprite": "sprites/lamp.svg", "color": [1, 0.5, 0.25, 0.5], "sortingOrder": -3,
                                         "flipX": true, "flipY": true})"},
        FieldsCase{"WorldText", R"({"text": "Exit", "fontSize": 0.5, "color": [0, 0, 0, 1], "sortingOrder": 4,
                                    "alignment": "LowerRight"})"},
        FieldsCase{"Camera", R"({"isMain": false, "orthographicSize": 7.5,
                                 "viewportRect": {"x": 0, "y": 0.0625, "width": 1, "height": 1},
                                 "backgroundColor": [0, 0, 0, 1]})"},
        FieldsCase{"VirtualCamera", R"({"priority": 20, "orthographicSize": 3})"},
        FieldsCase{"BoxCollider2D", R"({"size": [2, 3], "offset": [0.5, -1]})"},
        FieldsCase{"CircleCollider2D", R"({"radius": 1.5, "offset": [0, 2]})"},
        FieldsCase{"PolygonCollider2D", R"({"paths": [[[0, 0], [3, 0], [3, 3], [2, 1]], [[5, 5], [6, 5], [6, 6]]],
                                            "offset": [1, 1]})"},
        FieldsCase{"ClipPlayer",
                   R"({"clip": "animations/idle.json", "clips": ["animations/idle.json", "animations/wave.json"],
                                     "playAutomatically": false})"},
        FieldsCase{"Animator", R"({"states": [{"name": "Idle", "clip": "animations/idle.json", "cycleOffset": 0.5,
                                               "cycleOffsetParameter": "Offset"}],
                                   "defaultState": "Idle", "parameters": [{"name": "Offset", "value": 0.25}]})"}),
    [](const ::testing::TestParamInfo<FieldsCase>& param) { return std::string(param.param.Type); });

} // namespace
} // namespace hog
