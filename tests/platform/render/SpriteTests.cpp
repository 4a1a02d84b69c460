/*
 * Loads pictures from a temporary directory and checks the size, name, pivot and pixels per unit a
 * sprite ends up with, or the error it fails with. A test writes a picture, sometimes with a JSON
 * settings file beside it, and loads it by its relative path. PNG input is a header built by hand,
 * while SVG input is text whose root element gives the size. A broken picture has to raise
 * AssetError, whereas broken settings are logged and leave a usable sprite with defaults.
 */
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/AssetDatabase.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace hog {
namespace {

// PNG stores the high byte first. The casts keep the low eight bits after each shift: 300 is 0x12C
// and gives the bytes 0, 0, 1, 0x2C.
std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The start of a real PNG: signature, then a complete IHDR chunk (CRC left zero, as
// the size reader never checks it).
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The chunk's data is 13 bytes long: two sides of four bytes each and the five bytes appended
    // below.
    png += BigEndian(13) + "IHDR" + BigEndian(width) + BigEndian(height);
    // The length is passed because the literal holds zero bytes, and a plain conversion from a C
    // string would stop at the first.
    png += std::string("\x08\x06\x00\x00\x00", 5) + BigEndian(0);
    return png;
}

class SpriteTest : public ::testing::Test {
protected:
    std::shared_ptr<Sprite> Load(const std::string& path) { return database.Load<Sprite>(path); }

    // Declared before database, whose initializer uses its path: members are built in this order
    // and destroyed in reverse.
    test::TempDirectory content;
    AssetDatabase database{content.Path()};
};

TEST_F(SpriteTest, PngAtTheSideLimitLoads) {
    // 8192 is the longest side accepted; a broken case below has 8193 refused.
    content.Write("sprites/wide.png", PngHeader(8192, 16));
    EXPECT_EQ(Load("sprites/wide.png")->PixelSize(), Vector2(8192, 16));
}

TEST_F(SpriteTest, PngSizeComesFromItsHeader) {
    content.Write("sprites/candle.png", PngHeader(300, 120) + std::string(64, '\0'));
    // With no settings file present, 100 pixels per unit and the centred pivot are the defaults.
    // The name is the file's, without folder and extension.
    auto sprite = Load("sprites/candle.png");
    EXPECT_EQ(sprite->PixelSize(), (Vector2{300, 120}));
    EXPECT_EQ(sprite->Name(), "candle");
    EXPECT_EQ(sprite->PixelsPerUnit(), 100);
    EXPECT_EQ(sprite->Pivot(), (Vector2{0.5f, 0.5f}));
}

struct SvgCase {
    const char* Name;
    std::string Document;
    Vector2 Size;
};

class SpriteSvgSize : public SpriteTest, public ::testing::WithParamInterface<SvgCase> {};

TEST_P(SpriteSvgSize, IsReadFromTheRootElement) {
    content.Write("sprites/lamp.svg", GetParam().Document);
    Vector2 size = Load("sprites/lamp.svg")->PixelSize();
    EXPECT_NEAR(size.x, GetParam().Size.x, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().Size.y, 1e-3f);
}

// A missing side follows the viewBox: width 60 with a 30 x 20 box gives height 60 * 20 / 30 = 40.
// 72 points make an inch, so 1in and 72pt both give 96. Two padded documents straddle byte offset
// 4096: in one the width attribute starts at 4094, in the other the run of zeros covers 23 to
// 4107, ahead of the digits 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteSvgSize,
    ::testing::Values(
        SvgCase{"WidthAndHeight", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"/>)", {64, 48}},
        SvgCase{
            "PixelUnitsAndViewBoxIgnored", R"(<svg width="64px" height='32px' viewBox="0 0 10 10"></svg>)", {64, 32}},
        SvgCase{"ViewBoxOnly",
                R"(<svg viewBox="-5 -5 200,100" xmlns="http://www.w3.org/2000/svg"><rect/></svg>)",
                {200, 100}},
        SvgCase{"PercentFallsBackToViewBox", R"(<svg width="100%" height="100%" viewBox="0 0 30 20"/>)", {30, 20}},
        SvgCase{"OneSideKeepsTheViewBoxAspect", R"(<svg width="60" viewBox="0 0 30 20"/>)", {60, 40}},
        SvgCase{"AbsoluteUnitsAt96PerInch", R"(<svg width="1in" height="72pt"/>)", {96, 96}},
        SvgCase{"AfterDeclarationCommentAndDoctype",
                "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a <svg width=\"1\"> in a comment -->\n"
                "<!DOCTYPE svg [<!ENTITY e \"<x>\">]>\n<svg:svg width=\"12\" height=\"8\"/>",
                {12, 8}},
        SvgCase{"RootFarIntoTheFile", "<!--" + std::string(9000, '-') + "-->\n<svg width=\"7\" height=\"5\"/>", {7, 5}},
        // Whatever the size of the first block read, one of these cuts the root tag.
        SvgCase{
            "RootTagAcrossTheFirstKilobytes", "<svg" + std::string(4090, ' ') + "width=\"9\" height=\"3\"/>", {9, 3}},
        SvgCase{"AttributeAcrossTheFirstKilobytes",
                "<svg height=\"4\" width=\"" + std::string(4085, '0') + "25\"/>",
                {25, 4}}),
    [](const ::testing::TestParamInfo<SvgCase>& param) { return std::string(param.param.Name); });

struct BrokenCase {
    const char* Name;
    const char* Path;
    // Made when the case runs, not when the program starts: one case is larger than a
    // sprite may be, and every test of this program would pay for it. Null for no file.
    std::string (*Contents)();
    // Part of the error's text besides the path.
    const char* Reason;
};

class SpriteBroken : public SpriteTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SpriteBroken, FailsWithAnErrorNamingTheFileAndTheReason) {
    const BrokenCase& c = GetParam();
    if (c.Contents) content.Write(c.Path, c.Contents());
    try {
        // Reaching FAIL means Load returned normally. An exception of another type is not caught
        // here and fails the test too.
        Load(c.Path);
        FAIL() << "loaded a broken sprite";
    } catch (const AssetError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(c.Path), std::string::npos) << message;
        EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
}

// The reasons quote limits as numbers, so changing a Sprite limit means changing the text here as
// well. The truncated PNG keeps 20 bytes and ends after the width: 8 of signature, 4 of length, 4
// of type and 4 of width. Two cases can share sprites/n.svg because each runs with its own
// fixture.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBroken,
    ::testing::Values(
        BrokenCase{"Missing", "sprites/none.png", nullptr, "file not found"},
        BrokenCase{"MissingSvg", "sprites/none.svg", nullptr, "file not found"},
        BrokenCase{"NotAPng", "sprites/a.png", [] { return std::string("GIF89a......................"); },
                   "bad signature"},
        BrokenCase{"TruncatedPng", "sprites/b.png", [] { return PngHeader(4, 4).substr(0, 20); }, "truncated"},
        BrokenCase{"ZeroSizedPng", "sprites/c.png", [] { return PngHeader(0, 10); }, "0x10"},
        BrokenCase{"OtherChunkFirst", "sprites/d.png",
                   [] { return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(4) + "gAMA" + std::string(12, '\0'); },
                   "IHDR"},
        BrokenCase{"SvgWithoutSize", "sprites/e.svg", [] { return std::string("<svg><rect/></svg>"); },
                   "nor a viewBox"},
        BrokenCase{"SvgBadLength", "sprites/f.svg", [] { return std::string(R"(<svg width="wide" height="2"/>)"); },
                   "width \"wide\""},
        BrokenCase{"SvgEmptyViewBox", "sprites/g.svg", [] { return std::string(R"(<svg viewBox="0 0 0 10"/>)"); },
                   "no area"},
        BrokenCase{"NotSvgRoot", "sprites/h.svg",
                   [] { return std::string("<html><svg width='1' height='1'/></html>"); }, "<html>"},
        BrokenCase{"UnclosedTag", "sprites/i.svg", [] { return std::string("<svg width=\"3\""); }, "not closed"},
        BrokenCase{"UnclosedTagPastTheFirstKilobytes", "sprites/n.svg",
                   [] { return "<svg width=\"3\"" + std::string(9000, ' '); }, "not closed"},
        BrokenCase{"OtherFormat", "sprites/j.jpg", [] { return std::string("JFIF"); }, "not a .png or .svg"},
        BrokenCase{"PngTooWide", "sprites/k.png", [] { return PngHeader(60000, 60000); },
                   "60000x60000 pixels, more than 8192"},
        BrokenCase{"PngOneSideTooLong", "sprites/l.png", [] { return PngHeader(8193, 2); }, "8193x2 pixels"},
        BrokenCase{"FileTooLarge", "sprites/m.svg",
                   [] {
                       // The padding alone equals the limit, so the tags around it take the file
                       // over.
                       return "<svg width=\"2\" height=\"2\">" + std::string(Sprite::MaximumFileBytes, ' ') + "</svg>";
                   },
                   "more than the 33554432 a picture may hold"},
        BrokenCase{"SvgTooLarge", "sprites/n.svg",
                   [] {
                       // Over the SVG limit but below the one for files in general, so the SVG
                       // message is expected.
                       return "<svg width=\"2\" height=\"2\">" + std::string(Sprite::MaximumSvgBytes, ' ') + "</svg>";
                   },
                   "more than the 4194304 an SVG picture may hold"},
        BrokenCase{"SvgWithTooManyElements", "sprites/o.svg",
                   [] {
                       std::string rects;
                       // These 50000 elements and the root make the 50001 in the message.
                       for (size_t i = 0; i < Sprite::MaximumSvgElements; ++i) rects += "<rect/>";
                       return "<svg width=\"2\" height=\"2\">" + rects + "</svg>";
                   },
                   "50001 elements, more than the 50000"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.Name); });

TEST_F(SpriteTest, AnSvgAtTheElementLimitLoads) {
    std::string document = "<svg width=\"2\" height=\"2\">";
    // Counting from 1 leaves room for the root element, so the document holds exactly the number
    // allowed.
    for (size_t i = 1; i < Sprite::MaximumSvgElements; ++i) document += "<rect/>";
    content.Write("sprites/busy.svg", document + "</svg>");
    EXPECT_EQ(Load("sprites/busy.svg")->PixelSize(), (Vector2{2, 2}));
}

TEST_F(SpriteTest, SidecarSetsPixelsPerUnitAndPivot) {
    content.Write("sprites/door.png", PngHeader(200, 400));
    // The settings file is named after the picture's full file name, extension included, with
    // .sprite.json added. 200 x 400 pixels at 50 per unit make 4 x 8 units.
    content.Write("sprites/door.png.sprite.json", R"({"pixelsPerUnit": 50, "pivot": [0.5, 0]})");
    auto sprite = Load("sprites/door.png");
    EXPECT_EQ(sprite->PixelsPerUnit(), 50);
    // 4 x 8 units standing on its pivot at the bottom centre.
    Bounds local = sprite->LocalBounds();
    EXPECT_EQ(local.center, (Vector3{0, 4, 0}));
    EXPECT_EQ(local.size, (Vector3{4, 8, 0}));
}

TEST_F(SpriteTest, BadSidecarValuesAreLoggedAndFallBackToDefaults) {
    LogCapture log;
    content.Write("sprites/key.svg", R"(<svg width="10" height="10"/>)");
    // One bad value does not spoil the rest: -3 is replaced by 100 while the pivot beside it is
    // kept. The unknown key draws a warning, not an error.
    content.Write("sprites/key.svg.sprite.json", R"({"pixelsPerUnit": -3, "pivot": [0, 1], "pixelPerUnit": 5})");
    auto sprite = Load("sprites/key.svg");
    EXPECT_EQ(sprite->PixelsPerUnit(), 100);
    EXPECT_EQ(sprite->Pivot(), (Vector2{0, 1}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "sprite settings sprites/key.svg.sprite.json: pixelsPerUnit: must be a positive number, got -3"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown key \"pixelPerUnit\""));
}

TEST_F(SpriteTest, SidecarNumbersAFloatCannotHoldKeepTheirDefaults) {
    content.Write("sprites/key.svg", R"(<svg width="10" height="10"/>)");
    // 1e-300 becomes zero as a float, while 1e300 and -1e39 lie beyond its limit of about 3.4e38.
    // A pivot with one such number is dropped whole: [1e300, 0] gives (0.5, 0.5), not (0.5, 0).
    for (const char* sidecar :
         {R"({"pixelsPerUnit": 1e-300, "pivot": [1e300, 0]})", R"({"pixelsPerUnit": 1e300, "pivot": [0, -1e39]})"}) {
        SCOPED_TRACE(sidecar);
        content.Write("sprites/key.svg.sprite.json", sidecar);
        LogCapture log;
        // Both rounds use the same path, so a new database and log keep the first round's sprite
        // and messages out of the second.
        AssetDatabase fresh(content.Path());
        auto sprite = Sprite::LoadAsset(fresh, "sprites/key.svg");
        EXPECT_EQ(sprite->PixelsPerUnit(), 100);
        EXPECT_EQ(sprite->Pivot(), (Vector2{0.5f, 0.5f}));
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    }
}

TEST_F(SpriteTest, UnreadableSidecarKeepsEveryDefault) {
    LogCapture log;
    content.Write("sprites/key.png", PngHeader(10, 10));
    // The JSON breaks off inside the pivot, so nothing is taken from it, yet the sprite still
    // loads.
    content.Write("sprites/key.png.sprite.json", "{\"pivot\": [0, ");
    auto sprite = Load("sprites/key.png");
    EXPECT_EQ(sprite->Pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite settings sprites/key.png.sprite.json: invalid JSON"));
}

TEST(SpriteBounds, FollowSizePixelsPerUnitAndPivot) {
    struct Case {
        Vector2 Pivot;
        Vector3 Center;
    };
    // 300 x 100 pixels at 100 per unit: 3 x 1 units.
    for (const Case& c : {Case{{0.5f, 0.5f}, {0, 0, 0}}, Case{{0, 0}, {1.5f, 0.5f, 0}}, Case{{1, 1}, {-1.5f, -0.5f, 0}},
                          Case{{0.25f, 1}, {0.75f, -0.5f, 0}}}) {
        // The centre is (0.5 - pivot) * size: pivot (0.25, 1) on 3 x 1 units gives (0.75, -0.5).
        Bounds local = Sprite::Make("bar", 300, 100, 100, c.Pivot)->LocalBounds();
        EXPECT_EQ(local.center, c.Center) << c.Pivot.x << ", " << c.Pivot.y;
        EXPECT_EQ(local.size, (Vector3{3, 1, 0}));
    }
}

} // namespace
} // namespace hog
