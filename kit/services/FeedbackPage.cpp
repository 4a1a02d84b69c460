/*
 * Builds the JSON document for one feedback page. Text passes through Pieces, which cuts it to the
 * service's size limit, and RichText, which wraps each piece in a text object; the short fields
 * become properties and the feedback becomes paragraph blocks. Members appear in the order they
 * are assigned, because ordered_json keeps insertion order, so reordering the statements changes
 * the document.
 */
#include "kit/services/FeedbackPage.h"

#include <fmt/format.h>

namespace hog {
namespace {

// Bytes of the UTF-8 sequence that starts with this byte; a stray byte counts as one.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Leads of 0xF8 and above also land here and count as one byte, so the scan in Pieces still
    // moves forward.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Splits the text into pieces the service takes, each ending on a whole character.
std::vector<std::string_view> Pieces(std::string_view text) {
    // The pieces are views into the text, which must outlive them; RichText copies each into its
    // object at once.
    std::vector<std::string_view> pieces;
    size_t start = 0, at = 0, units = 0;
    while (at < text.size()) {
        // A sequence cut off by the end of the text is shortened to the bytes that are left.
        size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        // Characters past the basic plane take two UTF-16 units.
        size_t cost = length == 4 ? 2 : 1;
        // Tested before the character is added, so a two-unit character is not split: after 1999
        // letters an emoji would make 2001, so the piece ends at 1999 and the emoji opens the
        // next.
        if (units + cost > NotionTextLimit) {
            pieces.push_back(text.substr(start, at - start));
            start = at;
            units = 0;
        }
        units += cost;
        at += length;
    }
    // The rest is added even when empty, so empty text still gives one piece, and an empty
    // feedback one paragraph.
    pieces.push_back(text.substr(start));
    return pieces;
}

nlohmann::ordered_json TextObject(std::string_view content, bool typed) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    if (typed) object["type"] = "text";
    object["text"]["content"] = std::string(content);
    return object;
}

nlohmann::ordered_json RichTextProperty(const std::string& text) {
    nlohmann::ordered_json property = nlohmann::ordered_json::object();
    property["rich_text"] = RichText(text, false);
    return property;
}

nlohmann::ordered_json Paragraph(nlohmann::ordered_json richText) {
    nlohmann::ordered_json block = nlohmann::ordered_json::object();
    block["object"] = "block";
    block["type"] = "paragraph";
    block["paragraph"]["rich_text"] = std::move(richText);
    return block;
}

} // namespace

std::string NormalizeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the line feed of a pair, which would otherwise count as a second break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

nlohmann::ordered_json RichText(std::string_view text, bool typed) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (std::string_view piece : Pieces(text)) array.push_back(TextObject(piece, typed));
    return array;
}

nlohmann::ordered_json FeedbackPageDocument(const FeedbackPageFields& fields) {
    nlohmann::ordered_json page = nlohmann::ordered_json::object();
    page["parent"]["database_id"] = fields.DatabaseId;
    // This reference points into the page's own storage, which may move when the page gains a
    // member; "children" is therefore added only after the last property is set.
    auto& properties = page["properties"];
    properties["Name"]["title"] = RichText(fields.ApplicationIdentifier, false);
    properties["Date"]["date"]["start"] = fields.Date;
    properties["Version"] = RichTextProperty(fields.Version);
    properties["Device"] = RichTextProperty(fields.Device);
    properties["OS"] = RichTextProperty(fields.OperatingSystem);
    properties["Country"] = RichTextProperty(fields.Country);

    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    nlohmann::ordered_json all = RichText(NormalizeLineBreaks(fields.Feedback), true);
    // With 250 text objects the paragraphs take 100, 100 and 50.
    for (size_t first = 0; first < all.size(); first += NotionRichTextLimit) {
        nlohmann::ordered_json part = nlohmann::ordered_json::array();
        for (size_t i = first; i < std::min(all.size(), first + NotionRichTextLimit); ++i) part.push_back(all[i]);
        children.push_back(Paragraph(std::move(part)));
    }
    page["children"] = std::move(children);
    return page;
}

std::string SortableDate(int year, int month, int day, int hour, int minute, int second) {
    // The zero padding makes text order agree with time order for four-digit years.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

} // namespace hog
