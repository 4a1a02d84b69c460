/*
 * Keeps a queue of page documents and a set of sent ids in memory and mirrors both to one JSON
 * file. Load has to come first, because each later change rewrites the whole file from memory.
 * Pages join at the back and leave at the front, and an id leaves the set together with its page.
 * Once the file has turned out to be unopenable, keptOff holds back both writing and removal.
 */
#include "kit/services/FeedbackOutbox.h"

#include "kit/services/FeedbackPage.h"

#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/json/JsonLimits.h"
#include "platform/math/UniqueIdentifier.h"

#include <fmt/format.h>

namespace hog {

FeedbackOutbox::FeedbackOutbox(std::filesystem::path path) : file(std::move(path)) {}

void FeedbackOutbox::Load() {
    pages.clear();
    sent.clear();
    keptOff = false;
    std::string problem;
    try {
        std::optional<std::string> text = ReadFileText(file);
        // No file means nothing was kept, so the outbox stays empty.
        if (!text) return;
        auto document = ParseBoundedJson(*text);
        if (!document.is_object() || !document.contains("pages") || !document["pages"].is_array())
            problem = "no list of pages";
        else
            for (auto& page : document["pages"])
                if (page.is_object()) pages.push_back(page);
        if (problem.empty() && document.contains("sent") && document["sent"].is_array())
            for (auto& id : document["sent"])
                if (id.is_string()) sent.insert(id.get<std::string>());
    } catch (const FileUnreadable& e) {
        // Pages may still be in it: it stays for the next start, and this run keeps no more.
        pages.clear();
        keptOff = true;
        Log::Error(fmt::format("Feedback kept in \"{}\" cannot be opened ({}); it is left as it is", file.string(),
                               e.code().message()));
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) {
        bool named = false;
        for (auto& page : pages)
            if (FeedbackPageId(page).empty()) {
                // The new ids are saved at once, so that a page is known by the same id at the
                // next start.
                SetFeedbackPageId(page, NewUniqueIdentifier());
                named = true;
            }
        if (named) Write();
        return;
    }
    // Drops what was taken in before the failure, so that the outbox is not left half filled.
    pages.clear();
    sent.clear();
    std::string moved;
    try {
        moved = fmt::format("moved it to \"{}\"", MoveAside(file).string());
    } catch (const std::exception& e) {
        moved = fmt::format("it could not be moved aside: {}", e.what());
    }
    Log::Error(fmt::format("Feedback kept in \"{}\" cannot be read ({}); {}", file.string(), problem, moved));
}

void FeedbackOutbox::Append(nlohmann::ordered_json page) {
    if (pages.size() >= MaxKept) {
        Log::Warning(fmt::format("Feedback kept in \"{}\": more than {} pages wait; the oldest is dropped",
                                 file.string(), MaxKept));
        // The id is read out of the page, so it has to go before the page does.
        sent.erase(FeedbackPageId(pages.front()));
        pages.erase(pages.begin());
    }
    pages.push_back(std::move(page));
    Write();
}

void FeedbackOutbox::PopFront() {
    if (pages.empty()) return;
    sent.erase(FeedbackPageId(pages.front()));
    pages.erase(pages.begin());
    Write();
}

void FeedbackOutbox::MarkFrontSent() {
    // insert tells whether the id is new; marking the same page again writes nothing.
    if (pages.empty() || !sent.insert(FeedbackPageId(pages.front())).second) return;
    Write();
}

bool FeedbackOutbox::FrontMayBeFiled() const { return !pages.empty() && sent.contains(FeedbackPageId(pages.front())); }

void FeedbackOutbox::Erase() {
    pages.clear();
    sent.clear();
    // The file may hold pages this run could not read, so it is not removed.
    if (keptOff) return;
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error)
        Log::Error(fmt::format("Feedback kept in \"{}\" could not be removed: {}", file.string(), error.message()));
}

void FeedbackOutbox::Write() {
    if (keptOff) return;
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["pages"] = pages;
    document["sent"] = sent;
    try {
        // Invalid UTF-8 is replaced in the output; the default handler would throw and nothing
        // would be kept.
        AtomicReplace(file, document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Feedback could not be kept on disk: {}", e.what()));
    }
}

} // namespace hog
