#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hog {

// What one feedback page carries besides the text.
struct FeedbackPageFields {
    std::string DatabaseId;
    std::string ApplicationIdentifier;
    // Sortable UTC form, "2024-03-10T09:05:00".
    std::string Date;
    std::string Version;
    std::string Device;
    std::string OperatingSystem;
    std::string Country;
    std::string Feedback;
    // The page's own id, by which the database can be asked whether it holds the page.
    std::string Id;
};

// The property that carries a page's id.
constexpr const char* FeedbackIdProperty = "Feedback Id";
// The largest request body the page service takes, in bytes.
constexpr size_t NotionBodyLimit = 500'000;

// The most characters the page service takes in one text object, and the most text
// objects in one rich-text array; it refuses a page that passes either.
constexpr size_t NotionTextLimit = 2000;
constexpr size_t NotionRichTextLimit = 100;

// Every carriage return with line feed, lone carriage return or lone line feed becomes one
// line feed.
std::string NormalizeLineBreaks(std::string_view text);

// The rich-text array for the text: one text object when it fits, otherwise as many as it
// needs, each within the service's limit (counted as the service counts, in UTF-16 units)
// and cut only between characters. `typed` adds the "type": "text" member.
nlohmann::ordered_json RichText(std::string_view text, bool typed);

// The page document, members in the order the page service is sent them. A feedback too
// long for one paragraph goes on over as many paragraphs as it needs.
nlohmann::ordered_json FeedbackPageDocument(const FeedbackPageFields& fields);

// The pages that file the feedback, in order: one when its document fits in a request
// body, otherwise as many as the text needs, each within NotionBodyLimit, with its own id
// drawn by `newId` and a title that names its part ("<application> (part 2 of 3)").
std::vector<nlohmann::ordered_json> FeedbackPageDocuments(FeedbackPageFields fields,
                                                          const std::function<std::string()>& newId);

// The id a page document carries; empty when it has none.
std::string FeedbackPageId(const nlohmann::ordered_json& page);
// Gives the document that id, replacing any it had.
void SetFeedbackPageId(nlohmann::ordered_json& page, const std::string& id);

// "2024-03-10T09:05:00" for the calendar time.
std::string SortableDate(int year, int month, int day, int hour, int minute, int second);

} // namespace hog
