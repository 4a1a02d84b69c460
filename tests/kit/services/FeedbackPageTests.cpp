/*
 * Checks the JSON page built from a player's feedback and the two parsers that read plain-text
 * answers for the country lookup. The page tests start from one fixed record and vary only the
 * feedback text, then compare the dumped document or walk its tree. RichText cuts long text into
 * pieces and FeedbackPageDocument groups those pieces into paragraphs, so the limits are tried at
 * both levels. The lookup tests feed raw answers and expect either the exact value or no value at
 * all.
 */
#include "kit/services/CountryLookup.h"
#include "kit/services/FeedbackPage.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// Every field except the feedback text is a constant, so a test can spell out the whole expected
// document. The text is taken by value and moved in, which avoids a second copy of the
// half-million-character input used below.
FeedbackPageFields Fields(std::string feedback) {
    FeedbackPageFields fields;
    fields.DatabaseId = "0123456789abcdef0123456789abcdef";
    fields.ApplicationIdentifier = "com.example.game";
    fields.Date = "2024-03-10T09:05:07";
    fields.Version = "1.2.0";
    fields.Device = "Pixel 7";
    fields.OperatingSystem = "Android OS 14 / API-34";
    fields.Country = "Canada";
    fields.Feedback = std::move(feedback);
    fields.Id = "7d3f0c2a-1b4e-4a5f-9c6d-0e1f2a3b4c5d";
    return fields;
}

TEST(FeedbackPage, TheDocumentHasEveryMemberInOrder) {
    std::string body = FeedbackPageDocument(Fields("First\r\nSecond")).dump();
    // Comparing the dumped string, not parsed trees, is what pins the order of the members. Inside
    // the raw string, \n is the two-character JSON escape, so the CR LF pair of the input has
    // become one line feed.
    EXPECT_EQ(
        body,
        R"({"parent":{"database_id":"0123456789abcdef0123456789abcdef"},)"
        R"("properties":{"Name":{"title":[{"text":{"content":"com.example.game"}}]},)"
        R"("Date":{"date":{"start":"2024-03-10T09:05:07"}},)"
        R"("Version":{"rich_text":[{"text":{"content":"1.2.0"}}]},)"
        R"("Device":{"rich_text":[{"text":{"content":"Pixel 7"}}]},)"
        R"("OS":{"rich_text":[{"text":{"content":"Android OS 14 / API-34"}}]},)"
        R"("Country":{"rich_text":[{"text":{"content":"Canada"}}]},)"
        R"("Feedback Id":{"rich_text":[{"text":{"content":"7d3f0c2a-1b4e-4a5f-9c6d-0e1f2a3b4c5d"}}]}},)"
        R"("children":[{"object":"block","type":"paragraph","paragraph":{"rich_text":[{"type":"text","text":{"content":"First\nSecond"}}]}}]})");
}

TEST(FeedbackPage, LineBreaksOfEveryKindBecomeOneLineFeed) {
    struct Case {
        const char* In;
        const char* Out;
    };
    // CR LF counts as one break, but LF CR does not: the line feed stands and the lone carriage
    // return after it becomes a second one, so "a\n\rb" gives two.
    const Case cases[] = {
        {"a\r\nb", "a\nb"},   {"a\rb", "a\nb"}, {"a\nb", "a\nb"},     {"a\r\n\r\nb", "a\n\nb"},
        {"a\n\rb", "a\n\nb"}, {"\r", "\n"},     {"end\r\n", "end\n"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeLineBreaks(c.In), c.Out) << c.In;
}

TEST(FeedbackPage, QuotesAndReverseSolidiSurviveAsValidJson) {
    const std::string text = "He said \"no\" \\ then C:\\path\\ and {\"x\":1}";
    auto parsed = nlohmann::json::parse(FeedbackPageDocument(Fields(text)).dump());
    // Parsing the dump back and getting the same text shows that quotes and backslashes were
    // escaped exactly once.
    EXPECT_EQ(parsed["children"][0]["paragraph"]["rich_text"][0]["text"]["content"], text);
}

TEST(FeedbackPage, AnEmptyTextFilesAnEmptyParagraph) {
    auto page = FeedbackPageDocument(Fields(""));
    // Empty feedback still yields one paragraph holding one piece, not an empty list.
    ASSERT_EQ(page["children"].size(), 1u);
    auto& richText = page["children"][0]["paragraph"]["rich_text"];
    ASSERT_EQ(richText.size(), 1u);
    EXPECT_EQ(richText[0]["text"]["content"], "");
}

TEST(FeedbackPage, LongTextIsSplitWithinTheServiceLimits) {
    // The text has 4004 characters, so it splits into 2000, 2000 and the 4 of "tail". The
    // differing letters show where each cut falls.
    const std::string text = std::string(2000, 'a') + std::string(2000, 'b') + "tail";
    auto richText = RichText(text, true);
    ASSERT_EQ(richText.size(), 3u);
    EXPECT_EQ(richText[0]["text"]["content"], std::string(2000, 'a'));
    EXPECT_EQ(richText[1]["text"]["content"], std::string(2000, 'b'));
    EXPECT_EQ(richText[2]["text"]["content"], "tail");

    // 250 full pieces: 100 per paragraph.
    auto page = FeedbackPageDocument(Fields(std::string(250 * 2000, 'x')));
    ASSERT_EQ(page["children"].size(), 3u);
    EXPECT_EQ(page["children"][0]["paragraph"]["rich_text"].size(), 100u);
    EXPECT_EQ(page["children"][1]["paragraph"]["rich_text"].size(), 100u);
    EXPECT_EQ(page["children"][2]["paragraph"]["rich_text"].size(), 50u);
}

TEST(FeedbackPage, PiecesEndOnWholeCharactersCountedAsTheServiceCounts) {
    const std::string emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
    const std::string accented = "\xC3\xA9";      // one
    // 1999 units plus the emoji's two make 2001, one over the limit, so the whole emoji moves to
    // the second piece. With the accented letter the total is exactly 2000 units and fits,
    // although it is 2001 bytes long.
    auto withEmoji = RichText(std::string(1999, 'a') + emoji, false);
    ASSERT_EQ(withEmoji.size(), 2u);
    EXPECT_EQ(withEmoji[0]["text"]["content"], std::string(1999, 'a'));
    EXPECT_EQ(withEmoji[1]["text"]["content"], emoji);
    auto withAccent = RichText(std::string(1999, 'a') + accented, false);
    ASSERT_EQ(withAccent.size(), 1u);
}

TEST(FeedbackPage, SortableDateIsTwoDigitsEachWithoutZone) {
    EXPECT_EQ(SortableDate(2024, 3, 1, 7, 5, 9), "2024-03-01T07:05:09");
}

TEST(CountryLookup, ReadsOnlyTheExactForm) {
    struct Case {
        const char* Answer;
        std::optional<std::string> Country;
    };
    // Exactly one space must follow the colon, and the closing quote must be there. An empty name
    // is still an answer, distinct from the nullopt given when the form does not match.
    const Case cases[] = {
        {R"({"ip": "203.0.113.7", "country_name": "Canada", "country_code": "CA"})", "Canada"},
        {R"({"country_name": "Côte d'Ivoire"})", "Côte d'Ivoire"},
        {R"({"country_name": ""})", ""},
        {R"({"country_name":"Canada"})", std::nullopt},
        {R"({"country_name":  "Canada"})", std::nullopt},
        {R"({"country_name": "Canada)", std::nullopt},
        {R"({"country_name": )", std::nullopt},
        {R"(country_name)", std::nullopt},
        {R"({"country": "Canada"})", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCountryName(c.Answer), c.Country) << c.Answer;
}

TEST(CountryLookup, OnlyAnAddressGoesIntoTheLookupPath) {
    // White space around the address is dropped before the check; the answer may end in a line
    // feed.
    EXPECT_EQ(ParseIpAddress("203.0.113.7\n"), "203.0.113.7");
    EXPECT_EQ(ParseIpAddress(" 2001:db8::1 "), "2001:db8::1");
    EXPECT_EQ(ParseIpAddress(""), std::nullopt);
    EXPECT_EQ(ParseIpAddress("../admin"), std::nullopt);
    EXPECT_EQ(ParseIpAddress("203.0.113.7/../../x"), std::nullopt);
    EXPECT_EQ(ParseIpAddress("<html>busy</html>"), std::nullopt);
    // The address checker stops reading at a NUL byte; what follows it must not pass.
    EXPECT_EQ(ParseIpAddress(std::string("203.0.113.7\0/../../x", 20)), std::nullopt);
    // The explicit length keeps the NUL in the string. Built from the bare literal, it would be
    // "::", which is a valid address.
    EXPECT_EQ(ParseIpAddress(std::string("::\0", 3)), std::nullopt);
}

} // namespace
} // namespace hog
