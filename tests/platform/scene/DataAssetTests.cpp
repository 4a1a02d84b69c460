/*
 * Loads typed data files through the asset database and checks sharing, type checks and error
 * messages. Files are written into the fixture's content directory, then loaded either directly by
 * path or through a scene whose field names the path. Identity is compared by raw pointer, since
 * equal values alone would not prove that one asset is shared. Failures are turned into text by
 * LoadError, so a test can compare the whole message or its start.
 */
#include "platform/core/Scene.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/CurveAsset.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneTestTypes.h"
#include "testing/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace hog::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class DataAssetTest : public EngineFixture {
protected:
    // The base set-up runs first, because the file is written through the fixture's content
    // directory.
    void SetUp() override {
        EngineFixture::SetUp();
        // Tests below count on this file being present, both as a shared asset and as a file of
        // the base type.
        content.Write("kinds/candle.json",
                      R"({"type": "SceneTestKind", "fields": {"label": "Candle", "sprite": "sprites/candle.svg"}})");
    }

    // The error of loading the file as T.
    template <class T>
    std::string LoadError(const std::string& path) {
        // Just AssetError becomes text; another exception type leaves the helper and fails the
        // test. Success gives a fixed sentence, so a load that should have failed shows up as a
        // mismatch.
        try {
            AssetDatabase::Current().Load<T>(path);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "loaded without error";
    }

    // The path doubles as the scene's name. The scene is filled but not activated.
    Scene& LoadScene(const std::string& path, std::string_view text) {
        content.Write(path, text);
        Scene& scene = engine->NewScene(path);
        LoadSceneFile(scene, ReadSceneFile(content.Path(), path));
        return scene;
    }
};

TEST_F(DataAssetTest, ScenesNamingTheSameFileShareOneAsset) {
    constexpr std::string_view text =
        R"({"objects": [{"name": "Spot", "components": [{"type": "SceneTestAllKinds", "fields": {"kind": "kinds/candle.json"}}]}]})";
    Scene& first = LoadScene("scenes/First.json", text);
    Scene& second = LoadScene("scenes/Second.json", text);

    auto kind = first.Roots()[0]->GetComponent<SceneTestAllKinds>()->Kind;
    // Fatal on null, because the lines below read through the pointer.
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(second.Roots()[0]->GetComponent<SceneTestAllKinds>()->Kind.get(), kind.get());
    EXPECT_EQ(AssetDatabase::Current().Load<SceneTestKind>("kinds/candle.json").get(), kind.get());
    EXPECT_EQ(kind->Label, "Candle");
    EXPECT_EQ(kind->Sprite, "sprites/candle.svg");
    EXPECT_EQ(kind->ContentPath(), "kinds/candle.json");
}

TEST_F(DataAssetTest, FileOfADerivedTypeLoadsAsItsBase) {
    content.Write("kinds/ruby.json", R"({"type": "SceneTestRareKind", "fields": {"label": "Ruby", "rarity": 3}})");

    auto kind = AssetDatabase::Current().Load<SceneTestKind>("kinds/ruby.json");

    // The "type" in the file picks the class that is built, while the template argument sets the
    // base it has to satisfy. The cast proves that the full derived object was made, with the
    // inherited label and its own rarity.
    auto* rare = dynamic_cast<SceneTestRareKind*>(kind.get());
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(rare->Label, "Ruby");
    EXPECT_EQ(rare->Rarity, 3);
}

TEST_F(DataAssetTest, BadFilesAreRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    // The cases go from the outside in: the file itself, the JSON, the root, the type, then single
    // fields. SceneTestAnchorAsset is a known type but fails because it does not derive from the
    // requested one, unlike "Lamp", which is not known at all.
    const Case cases[] = {
        {nullptr, "file not found"},
        {R"({"type": )", "invalid JSON: "},
        {"[]", "(root): expected an object, found array"},
        {R"({"fields": {}})", "type: missing"},
        {R"({"type": 4})", "type: expected a string, found number"},
        {R"({"type": "Lamp"})", "type: unknown data asset type \"Lamp\""},
        {R"({"type": "SceneTestAnchorAsset"})", "type: SceneTestAnchorAsset is not a SceneTestKind"},
        {R"({"type": "SceneTestKind", "extra": 1})", "extra: unknown member"},
        {R"({"type": "SceneTestKind", "fields": []})", "fields: expected an object, found array"},
        {R"({"type": "SceneTestKind", "fields": {"label": 3}})", "fields.label: expected a string, found number"},
        {R"({"type": "SceneTestKind", "fields": {"labl": "Candle"}})", "fields.labl: unknown field"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A path of its own for every case keeps results apart, for example kinds/case0.json for
        // the file that is never written.
        std::string path = "kinds/case" + std::to_string(i) + ".json";
        SCOPED_TRACE(cases[i].Error);
        if (cases[i].Text) content.Write(path, cases[i].Text);
        // Compares the start of the message, because the JSON case goes on with the parser's own
        // detail.
        EXPECT_THAT(LoadError<SceneTestKind>(path), StartsWith("asset " + path + ": " + cases[i].Error));
    }
}

TEST_F(DataAssetTest, BaseTypeFileDoesNotLoadAsADerivedType) {
    // The reverse of loading a derived file as its base: a plain SceneTestKind cannot stand in for
    // the derived type, so the load is refused.
    EXPECT_EQ(LoadError<SceneTestRareKind>("kinds/candle.json"),
              "asset kinds/candle.json: type: SceneTestKind is not a SceneTestRareKind");
}

TEST_F(DataAssetTest, AssetCannotReferToSceneObjects) {
    content.Write("anchors/set.json", R"({"type": "SceneTestAnchorAsset", "fields": {"anchor": {"object": "Room"}}})");
    content.Write("anchors/unset.json", R"({"type": "SceneTestAnchorAsset", "fields": {"anchor": null}})");

    // An asset is shared between scenes, so a reference to a scene object is refused; a null
    // reference in the same field still loads.
    EXPECT_EQ(LoadError<SceneTestAnchorAsset>("anchors/set.json"),
              "asset anchors/set.json: fields.anchor: an asset cannot refer to objects of a scene");
    EXPECT_EQ(LoadError<SceneTestAnchorAsset>("anchors/unset.json"), "loaded without error");
}

TEST_F(DataAssetTest, CurveAssetIsSharedByPath) {
    // Both tangents are 2, the slope from (0, 0) to (1, 2), which makes the keys equal to the
    // straight line compared below. A curve file has no "type" member.
    content.Write("curves/fade.json", R"({"keys": [{"time": 0, "value": 0, "inTangent": 2, "outTangent": 2},
                                                {"time": 1, "value": 2, "inTangent": 2, "outTangent": 2}]})");

    auto fade = AssetDatabase::Current().Load<CurveAsset>("curves/fade.json");

    EXPECT_EQ(fade->Curve(), AnimationCurve::Linear(0, 0, 1, 2));
    EXPECT_EQ(AssetDatabase::Current().Load<CurveAsset>("curves/fade.json").get(), fade.get());
}

TEST_F(DataAssetTest, BadCurveFilesNameTheFileAndTheKey) {
    // The second key's time 0 lies before the first key's 1, so the error points at keys[1].
    content.Write("curves/backwards.json", R"({"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]})");

    std::string error = LoadError<CurveAsset>("curves/backwards.json");
    EXPECT_THAT(error, HasSubstr("curves/backwards.json"));
    EXPECT_THAT(error, HasSubstr("keys[1].time"));
    EXPECT_EQ(LoadError<CurveAsset>("curves/none.json"), "asset curves/none.json: file not found");
}

} // namespace
} // namespace hog::test
