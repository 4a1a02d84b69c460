/*
 * Turns feedback into the JSON page documents that file it. One page is built and measured in its
 * serialized form; if it is over the body limit, the text is cut into parts by building and
 * measuring trial pages, and the real pages follow in a second pass. Within a page the text is
 * split twice, into text objects by UTF-16 length and into paragraphs by the number of objects.
 */
#include "kit/services/FeedbackPage.h"

#include <fmt/format.h>

namespace hog {
namespace {

// Bytes of the UTF-8 sequence that starts with this byte; a stray byte counts as one.
size_t SequenceLength(unsigned char lead) {
    // The lead byte gives the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. Continuation bytes
    // (0x80 to 0xBF) and bytes from 0xF8 up give 1, so a walk over malformed text still moves on.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Splits the text into pieces the service takes, each ending on a whole character.
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0, at = 0, units = 0;
    while (at < text.size()) {
        // Held to what is left, so that a sequence cut off at the end does not carry `at` past the
        // text.
        size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        // Characters past the basic plane take two UTF-16 units.
        size_t cost = length == 4 ? 2 : 1;
        // At 1999 units a four-byte character would make 2001, so the piece is closed before it
        // and the character opens the next one.
        if (units + cost > NotionTextLimit) {
            pieces.push_back(text.substr(start, at - start));
            start = at;
            units = 0;
        }
        units += cost;
        at += length;
    }
    // Added even when empty, so that empty text still gives one text object.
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

// The request body's length as it is sent.
size_t BodySize(const nlohmann::ordered_json& page) {
    return page.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).size();
}

// At most `bytes` of the text, shortened to end on a whole character (never to nothing).
size_t WholeCharacters(std::string_view text, size_t bytes) {
    if (bytes >= text.size()) return text.size();
    // text[end] is the first byte left out; while it is a continuation byte, the cut lies inside a
    // character and moves back. An "a" followed by a two-byte character, cut at 2, is cut at 1
    // instead.
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // A first character wider than the limit is taken whole, so that a caller cutting in a loop
    // still moves on.
    return end > 0 ? end : std::min(text.size(), SequenceLength(static_cast<unsigned char>(text[0])));
}

std::string PartTitle(const std::string& application, size_t part, size_t parts) {
    return fmt::format("{} (part {} of {})", application, part, parts);
}

} // namespace

std::string NormalizeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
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
    auto& properties = page["properties"];
    properties["Name"]["title"] = RichText(fields.ApplicationIdentifier, false);
    properties["Date"]["date"]["start"] = fields.Date;
    properties["Version"] = RichTextProperty(fields.Version);
    properties["Device"] = RichTextProperty(fields.Device);
    properties["OS"] = RichTextProperty(fields.OperatingSystem);
    properties["Country"] = RichTextProperty(fields.Country);
    properties[FeedbackIdProperty] = RichTextProperty(fields.Id);

    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    nlohmann::ordered_json all = RichText(NormalizeLineBreaks(fields.Feedback), true);
    // 250 text objects make three paragraphs, of 100, 100 and 50.
    for (size_t first = 0; first < all.size(); first += NotionRichTextLimit) {
        nlohmann::ordered_json part = nlohmann::ordered_json::array();
        for (size_t i = first; i < std::min(all.size(), first + NotionRichTextLimit); ++i) part.push_back(all[i]);
        children.push_back(Paragraph(std::move(part)));
    }
    page["children"] = std::move(children);
    return page;
}

std::vector<nlohmann::ordered_json> FeedbackPageDocuments(FeedbackPageFields fields,
                                                          const std::function<std::string()>& newId) {
    // Normalized before any cut: a cut between a carriage return and its line feed would otherwise
    // leave a line break in both parts.
    fields.Feedback = NormalizeLineBreaks(fields.Feedback);
    fields.Id = newId();
    nlohmann::ordered_json whole = FeedbackPageDocument(fields);
    if (BodySize(whole) <= NotionBodyLimit) return {std::move(whole)};

    // Cut with the longest title a part can have, so that the real titles fit too.
    const std::string application = fields.ApplicationIdentifier;
    // The parts are views into this copy, which stays unchanged while fields.Feedback is
    // overwritten for each trial.
    const std::string text = fields.Feedback;
    std::vector<std::string_view> parts;
    fields.ApplicationIdentifier = PartTitle(application, 99999, 99999);
    for (std::string_view rest = text; !rest.empty();) {
        // Each byte of text takes at least one byte in the body, so no part can be longer than the
        // limit.
        size_t take = std::min(rest.size(), NotionBodyLimit);
        for (;;) {
            take = WholeCharacters(rest, take);
            fields.Feedback = std::string(rest.substr(0, take));
            size_t size = BodySize(FeedbackPageDocument(fields));
            if (size <= NotionBodyLimit) break;
            // Escapes make some text longer as JSON: shrink by what was over, with a margin.
            const size_t over = size - NotionBodyLimit + take / 100;
            // With 500,000 bytes taken and a body of 520,000, `over` is 20,000 + 5,000 and the
            // next try takes 475,000. When `over` is not below `take`, the unsigned subtraction
            // would give zero or wrap around, so the part is halved instead.
            take = over < take ? take - over : take / 2;
        }
        parts.push_back(rest.substr(0, take));
        rest.remove_prefix(take);
    }
    std::vector<nlohmann::ordered_json> pages;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The titles need the number of parts, which is known only after the last cut.
        fields.ApplicationIdentifier = PartTitle(application, i + 1, parts.size());
        fields.Feedback = std::string(parts[i]);
        // The first part keeps the id drawn at the start; the others draw their own.
        fields.Id = i == 0 ? fields.Id : newId();
        pages.push_back(FeedbackPageDocument(fields));
    }
    return pages;
}

std::string FeedbackPageId(const nlohmann::ordered_json& page) {
    try {
        // A missing member or an empty array on this path makes `at` throw, which is answered
        // below as no id.
        const auto& id = page.at(nlohmann::ordered_json::json_pointer("/properties/" + std::string(FeedbackIdProperty) +
                                                                      "/rich_text/0/text/content"));
        return id.is_string() ? id.get<std::string>() : std::string();
    } catch (const nlohmann::ordered_json::exception&) {
        return {};
    }
}

void SetFeedbackPageId(nlohmann::ordered_json& page, const std::string& id) {
    page["properties"][FeedbackIdProperty] = RichTextProperty(id);
}

std::string SortableDate(int year, int month, int day, int hour, int minute, int second) {
    // Zero padding to fixed widths makes text order match time order for four-digit years.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

} // namespace hog
