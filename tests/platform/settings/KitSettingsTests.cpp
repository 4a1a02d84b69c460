/*
 * Fills the settings shared by the whole process from a file or with Set, then reads them back by
 * section name or applies them to a component. ApplyTo matches a section's members with the names
 * the component gives in VisitFields. Because the settings are static, each test loads or sets its
 * own before it reads, and problems are checked through the captured log.
 */
#include "platform/core/Log.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/settings/KitSettings.h"
#include "testing/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace hog {
namespace {

class SettingsProbe : public Component {
    HOG_COMPONENT(SettingsProbe)
public:
    // These names are the keys a section may use; a member with another name, such as colour, is
    // reported as unknown.
    void VisitFields(FieldVisitor& visitor) override {
        visitor.Field("sdkKey", sdkKey);
        visitor.Field("retries", retries);
        visitor.Field("enabled", enabled);
    }
    // The defaults differ from the values the tests supply, so a field that was overridden can be
    // told from one left alone.
    std::string sdkKey = "scene-key";
    int retries = 3;
    bool enabled = false;
};

class KitSettingsFile : public test::EngineFixture {
protected:
    std::filesystem::path Write(const std::string& text) {
        auto path = data.Path() / "kit.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to Load. A later call replaces the earlier text.
        std::ofstream(path) << text;
        return path;
    }
    SettingsProbe& Probe() {
        Scene& scene = engine->NewScene("Probe");
        return scene.CreateObject("Probe").AddComponent<SettingsProbe>();
    }
};

TEST_F(KitSettingsFile, SectionsComeFromTheFileByName) {
    ASSERT_TRUE(KitSettings::Load(Write(R"({"SimulatedNetwork":{"fillRate":0.5},"Other":3})")));
    EXPECT_EQ(KitSettings::Section("SimulatedNetwork").value("fillRate", 0.0), 0.5);
    // Absent, and present but not an object, both read as an empty section.
    EXPECT_TRUE(KitSettings::Section("Missing").empty());
    // An object and not null, so callers can ask it for a value with a default without checking
    // first.
    EXPECT_TRUE(KitSettings::Section("Other").is_object());
    EXPECT_TRUE(KitSettings::Section("Other").empty());
}

TEST_F(KitSettingsFile, BadFilesAreOneErrorAndLeaveNoSettings) {
    struct Case {
        const char* Name;
        std::string Text;
        const char* Problem;
    };
    const Case cases[] = {
        {"not JSON", "{\"A\":", "invalid JSON"},
        {"not an object", "[1,2]", "expected an object of manager settings, found array"},
    };
    for (const Case& c : cases) {
        // Starts with a filled section, so the last check shows that a failed Load drops the old
        // settings too.
        KitSettings::Set({{"A", {{"x", 1}}}});
        LogCapture capture;
        EXPECT_FALSE(KitSettings::Load(Write(c.Text))) << c.Name;
        // ASSERT, since the lines below index the first entry.
        ASSERT_EQ(capture.Entries().size(), 1u) << c.Name;
        EXPECT_EQ(capture.Entries()[0].Level, LogLevel::Error);
        EXPECT_NE(capture.Entries()[0].Text.find(c.Problem), std::string::npos) << capture.Entries()[0].Text;
        EXPECT_NE(capture.Entries()[0].Text.find("kit.json"), std::string::npos) << c.Name;
        EXPECT_TRUE(KitSettings::Section("A").empty()) << c.Name;
    }
    LogCapture capture;
    EXPECT_FALSE(KitSettings::Load(data.Path() / "absent.json"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "file not found"));
}

TEST_F(KitSettingsFile, ApplyOverridesFieldsAndKeepsGoodMembersPastABadOne) {
    KitSettings::Load(
        Write(R"({"SettingsProbe":{"sdkKey":"s3cr3t-value","retries":"many","enabled":true,"colour":1}})"));
    SettingsProbe& probe = Probe();
    LogCapture capture;
    KitSettings::ApplyTo(probe);
    EXPECT_EQ(probe.sdkKey, "s3cr3t-value");
    // "many" is not an integer, so the scene's 3 stays; enabled, which comes after it in the file,
    // is still applied.
    EXPECT_EQ(probe.retries, 3);
    EXPECT_TRUE(probe.enabled);
    ASSERT_EQ(capture.Entries().size(), 2u);
    // The wrong type is reported before the unknown name.
    EXPECT_NE(capture.Entries()[0].Text.find("SettingsProbe.retries: expected an integer"), std::string::npos)
        << capture.Entries()[0].Text;
    EXPECT_NE(capture.Entries()[1].Text.find("SettingsProbe.colour: unknown field"), std::string::npos)
        << capture.Entries()[1].Text;
    for (const LogEntry& entry : capture.Entries()) {
        EXPECT_NE(entry.Text.find("kit.json"), std::string::npos);
        EXPECT_EQ(entry.Text.find("s3cr3t"), std::string::npos) << "a setting's value reached the log";
    }
}

TEST_F(KitSettingsFile, ComponentWithoutASectionKeepsItsSceneValues) {
    // The retries of another section must not leak into the probe, and having no section is no
    // problem to log.
    KitSettings::Set({{"SomethingElse", {{"retries", 9}}}});
    SettingsProbe& probe = Probe();
    LogCapture capture;
    KitSettings::ApplyTo(probe);
    EXPECT_EQ(probe.retries, 3);
    EXPECT_EQ(probe.sdkKey, "scene-key");
    EXPECT_TRUE(capture.Entries().empty());
}

} // namespace
} // namespace hog
