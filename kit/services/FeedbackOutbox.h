#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace hog {

// Feedback pages not yet filed, kept in a file in the data directory so that a page that
// could not be sent is sent at a later start. Every change is written (atomically)
// before the call returns.
class FeedbackOutbox {
public:
    // The oldest pages go first once this many wait.
    static constexpr size_t MaxKept = 100;

    explicit FeedbackOutbox(std::filesystem::path file);

    // What earlier runs kept. A file that cannot be read is moved aside to
    // "<name>.corrupt" with one error line, and the outbox starts empty. A page kept
    // without an id gets one.
    void Load();

    bool Empty() const { return pages.empty(); }
    size_t Size() const { return pages.size(); }
    const nlohmann::ordered_json& Front() const { return pages.front(); }
    void Append(nlohmann::ordered_json page);
    void PopFront();
    // The first page is about to be sent: from then on the database may hold it even if
    // no answer says so. Written before the call returns.
    void MarkFrontSent();
    bool FrontMayBeFiled() const;
    // Forgets every page and removes the file.
    void Erase();

    const std::filesystem::path& File() const { return file; }

private:
    void Write();

    std::filesystem::path file;
    std::vector<nlohmann::ordered_json> pages;
    // Ids of the kept pages that were sent at least once.
    std::set<std::string> sent;
};

} // namespace hog
