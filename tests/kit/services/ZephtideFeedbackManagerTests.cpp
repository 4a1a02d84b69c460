/*
 * Checks the way a player's feedback takes from the form or a Create call to a page in the Notion
 * database, against a local server that plays all the web services. The manager keeps each page on
 * disk until an answer settles it: filed and refused pages are dropped, while those that may still
 * succeed wait for a later time or the next run. A page that was sent before is first looked up by
 * its id, so that a lost answer does not file it twice. Tests step the engine until the requests
 * are done, then compare what the server received, what is still kept and what was logged. Server
 * handlers run beside the test, so what both sides touch is locked or atomic.
 */
#include "kit/services/FeedbackPage.h"
#include "kit/services/ZephtideFeedbackManager.h"
#include "kit/services/ZephtideFeedbackPrompt.h"
#include "platform/app/Application.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/settings/KitSettings.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextInput.h"
#include "testing/EngineFixture.h"
#include "testing/LoopbackServer.h"
#include "testing/WebSteps.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

namespace hog {
namespace {

using namespace std::chrono;

// Handed to the manager through the secrets section. Tests expect it in the page request's
// Authorization header and search the log for it.
constexpr const char* Token = "sefgzr_EtMnRkZfZgKlLrNaPnUzYjObNl7594195119budejjn";
constexpr const char* Database = "0123456789abcdef0123456789abcdef";

// Characters as the page service counts them, in UTF-16 units.
size_t Utf16Length(const std::string& text) {
    size_t units = 0;
    for (unsigned char byte : text) {
        // Bytes of the form 10xxxxxx continue a character and are skipped, so each character
        // counts once, at its first byte.
        if ((byte & 0xC0) != 0x80) ++units;
        // A first byte of F0 or more starts a four-byte character, which takes two UTF-16 units.
        // So C3 A9 counts 1 and F0 9F 98 80 counts 2.
        if (byte >= 0xF0) ++units;
    }
    return units;
}

// The database of the page service: it refuses a page past its limits, files the others
// and answers queries for a page's id.
class FakeNotion {
public:
    void AnswerPage(const httplib::Request& request, httplib::Response& response) {
        // With false as the last argument a broken body gives a discarded value instead of an
        // exception, and is then answered with 400.
        auto page = nlohmann::json::parse(request.body, nullptr, false);
        bool valid = !page.is_discarded() && request.body.size() <= 500'000;
        if (valid)
            for (auto& block : page["children"]) {
                auto& richText = block["paragraph"]["rich_text"];
                // The limits are those the manager must split for: 500,000 bytes for a body, 100
                // pieces of text for a paragraph and 2000 UTF-16 units for a piece.
                if (richText.size() > 100) valid = false;
                for (auto& piece : richText)
                    if (Utf16Length(piece["text"]["content"].get<std::string>()) > 2000) valid = false;
            }
        if (!valid) {
            response.status = 400;
            response.set_content(R"({"object":"error","status":400,"code":"validation_error","message":"too long"})",
                                 "application/json");
            return;
        }
        // Taken only once the page is found valid; from here the list is shared with the test,
        // which reads it through Filed.
        std::lock_guard lock(mutex);
        filed.push_back(page["properties"]["Feedback Id"]["rich_text"][0]["text"]["content"].get<std::string>());
        response.set_content(R"({"object":"page","id":"p"})", "application/json");
    }
    // Finds a page only by "Feedback Id". A filter on another property gets an empty list, and the
    // manager would then send the page again.
    void AnswerQuery(const httplib::Request& request, httplib::Response& response) {
        auto query = nlohmann::json::parse(request.body);
        const std::string wanted = query["filter"]["rich_text"]["equals"];
        nlohmann::json results = nlohmann::json::array();
        std::lock_guard lock(mutex);
        if (query["filter"]["property"] == "Feedback Id")
            for (const std::string& id : filed)
                if (id == wanted) results.push_back({{"object", "page"}, {"id", "p"}});
        response.set_content(nlohmann::json{{"object", "list"}, {"results", results}}.dump(), "application/json");
    }
    std::vector<std::string> Filed() const {
        // The list is copied under the lock, so the caller can compare it while requests are still
        // arriving.
        std::lock_guard lock(mutex);
        return filed;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> filed;
};

// Runs the manager against the local server. The fixture can script the answers to page requests,
// hold back the first answer and start a second run on the same data directory.
class PlayerFeedback : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The country takes two requests: this one gives the public address, and the next has that
        // address in its path.
        server.On("GET", "/ip",
                  [](const httplib::Request&, httplib::Response& r) { r.set_content("203.0.113.7\n", "text/plain"); });
        server.On("GET", "/203.0.113.7/json/", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"ip": "203.0.113.7", "country_name": "Canada", "country_code": "CA"})",
                          "application/json");
        });
        server.On("POST", "/v1/pages", [this](const httplib::Request& q, httplib::Response& r) {
            // Page requests are numbered in order of arrival, over all runs of a test. A scripted
            // answer with that number is used instead of the database, so such a page is not
            // filed; an empty entry or a number past the list goes to the database.
            int index = pageRequests++;
            if (index < static_cast<int>(answers.size()) && answers[index]) {
                answers[index](r);
                return;
            }
            database.AnswerPage(q, r);
            if (index == 0 && loseFirstAnswer) {
                // Filed, but the answer only leaves once the test lets it, long after the run ended.
                std::unique_lock lock(gateMutex);
                // The condition is tested under the lock, so a gate opened before the wait starts
                // is not missed.
                gateChanged.wait(lock, [this] { return gateOpen; });
            }
        });
        server.On("POST", std::string("/v1/databases/") + Database + "/query",
                  [this](const httplib::Request& q, httplib::Response& r) { database.AnswerQuery(q, r); });
    }
    void TearDown() override {
        {
            // Opened before the engine and the server go away, since a handler still waiting at
            // the gate would otherwise never finish.
            std::lock_guard lock(gateMutex);
            gateOpen = true;
        }
        gateChanged.notify_all();
        EngineFixture::TearDown();
    }

    // Leaving a group of addresses out switches that part off: without lookup no country is asked
    // for, and without notion pages can only be kept.
    void Configure(bool lookup = true, bool notion = true) {
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        if (lookup) {
            fields["publicIpServiceAddress"] = server.Url("/ip");
            fields["geolocationServiceAddress"] = server.Url();
        }
        if (notion) {
            fields["notionApiBaseAddress"] = server.Url();
            fields["notionDatabaseId"] = Database;
        }
        // The test without an answer steps past these five seconds to reach the timeout.
        fields["requestTimeoutSeconds"] = 5;
        nlohmann::ordered_json all = nlohmann::ordered_json::object();
        all["ZephtideFeedbackManager"] = fields;
        // The token lives in a section of its own, apart from the manager's other settings.
        if (notion) all[ZephtideFeedbackManager::SecretsSection] = {{"notionToken", Token}};
        KitSettings::Set(all);
    }

    ZephtideFeedbackManager& Start(bool lookup = true, bool notion = true) {
        Configure(lookup, notion);
        // Fixed before the manager starts, so that the date in a page can be compared exactly.
        WallClock::Set(sys_days{2024y / 3 / 10} + 9h + 5min + 7s);
        Scene& scene = engine->NewScene("Kit");
        GameObject& object = scene.CreateObject("Feedback");
        manager = &object.AddComponent<ZephtideFeedbackManager>();
        engine->ActivateScene(scene);
        return *manager;
    }

    // A new run on the same data directory.
    ZephtideFeedbackManager& Restart() {
        // Ends the old engine and with it the old manager. References from an earlier Start are no
        // longer valid; use the returned one or the manager member. Start runs with its defaults,
        // so lookup and page service are both on in the second run.
        StartEngine();
        return Start();
    }

    std::vector<test::LoopbackServer::Received> Pages() const { return RequestsTo("/v1/pages"); }
    std::vector<test::LoopbackServer::Received> Queries() const {
        return RequestsTo(std::string("/v1/databases/") + Database + "/query");
    }
    std::vector<test::LoopbackServer::Received> RequestsTo(const std::string& path) const {
        std::vector<test::LoopbackServer::Received> found;
        // Filtered by path because the server records the country lookups as well.
        for (auto& r : server.Requests())
            if (r.Path == path) found.push_back(r);
        return found;
    }
    static std::string IdOf(const test::LoopbackServer::Received& page) {
        return nlohmann::json::parse(page.Body)["properties"]["Feedback Id"]["rich_text"][0]["text"]["content"];
    }
    // Until that many page requests are answered and the manager has read the answers.
    bool WaitForPages(size_t count) {
        // Counts requests received over all runs, not pages filed, and waits until no request is
        // under way.
        bool answered =
            test::StepUntil(*engine, [&] { return Pages().size() >= count && WebRequest::RunningCount() == 0; });
        // Frames of zero length let the manager read the answers without moving game time on, so
        // waits such as Retry-After are not shortened.
        engine->StepFrames(2, 0.0);
        return answered;
    }
    bool LookupDone() {
        return test::StepUntil(*engine, [&] { return manager->Country().has_value(); });
    }
    std::string KeptFile() const { return data.Read(ZephtideFeedbackManager::KeptFileName); }

    // Declared before the server, as the gate is, so that they are destroyed after it while its
    // handlers may still use them.
    FakeNotion database;
    bool loseFirstAnswer = false;
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool gateOpen = false;
    test::LoopbackServer server;
    std::vector<std::function<void(httplib::Response&)>> answers;
    // Raised by the server's handlers and read by the test without a lock, hence atomic.
    std::atomic<int> pageRequests{0};
    ZephtideFeedbackManager* manager = nullptr;
    LogCapture log;
};

// Builds a scripted failure answer. The Retry-After header is sent only when a text for it is
// given.
std::function<void(httplib::Response&)> Status(int status, std::string retryAfter = "") {
    return [status, retryAfter](httplib::Response& r) {
        r.status = status;
        if (!retryAfter.empty()) r.set_header("Retry-After", retryAfter);
        r.set_content(R"({"object":"error"})", "application/json");
    };
}

TEST_F(PlayerFeedback, LooksUpTheCountryOnceAtStart) {
    auto& feedback = Start();
    ASSERT_TRUE(LookupDone());
    EXPECT_EQ(feedback.Country(), "Canada");
    auto requests = server.Requests();
    // Exactly two requests: starting up looks for the country and sends nothing to the page
    // service.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Path, "/ip");
    EXPECT_EQ(requests[1].Path, "/203.0.113.7/json/");
    EXPECT_EQ(requests[1].HeaderCount("Authorization"), 0u) << "the token goes to the page service only";
}

TEST_F(PlayerFeedback, FilesOnePageWithTheExactRequest) {
    auto& feedback = Start();
    ASSERT_TRUE(LookupDone());
    // Mixes a Windows line break, which must arrive as a plain "\n", with quotes and a backslash,
    // which must survive the JSON escaping unchanged.
    feedback.Create("First\r\nSecond \"quoted\" back\\slash");
    ASSERT_TRUE(WaitForPages(1));
    auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Method, "POST");
    EXPECT_EQ(pages[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(pages[0].Header("Notion-Version"), "2022-02-22");
    EXPECT_EQ(pages[0].Header("Authorization"), std::string("Bearer ") + Token);

    auto body = nlohmann::ordered_json::parse(pages[0].Body);
    EXPECT_EQ(body["parent"]["database_id"], Database);
    EXPECT_EQ(body["properties"]["Name"]["title"][0]["text"]["content"], Application::Identifier());
    EXPECT_EQ(body["properties"]["Date"]["date"]["start"], "2024-03-10T09:05:07");
    EXPECT_EQ(body["properties"]["Version"]["rich_text"][0]["text"]["content"], Application::Version());
    EXPECT_EQ(body["properties"]["Device"]["rich_text"][0]["text"]["content"], Application::DeviceModel());
    EXPECT_EQ(body["properties"]["OS"]["rich_text"][0]["text"]["content"], Application::OperatingSystem());
    EXPECT_EQ(body["properties"]["Country"]["rich_text"][0]["text"]["content"], "Canada");
    EXPECT_EQ(body["children"][0]["paragraph"]["rich_text"][0]["text"]["content"],
              "First\nSecond \"quoted\" back\\slash");
    EXPECT_TRUE(log.Contains("<b>[ZephtideFeedbackManager]</b> New feedback : Success"));
    // The success answer removes the page from those kept, so it will not be sent at the next
    // start.
    EXPECT_EQ(feedback.KeptCount(), 0u);
}

TEST_F(PlayerFeedback, TheDateIsInUniversalTimeWhateverTheMachinesZone) {
    // Five hours east of Greenwich, as a POSIX zone that needs no zone database.
    const char* previous = std::getenv("TZ");
    // Copied before the variable changes, since the pointer from getenv may not hold afterwards.
    // The sign in a POSIX zone is reversed, so "-05" lies ahead of universal time and local time
    // would read 14:05:07.
    const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TZ", "XYZ-05", 1);
    ::tzset();
    auto& feedback = Start(false);
    feedback.Create("when");
    // The result is kept and asserted only after the zone is restored, because a failing ASSERT
    // leaves the test at once and would pass the odd zone on to later tests.
    bool answered = WaitForPages(1);
    if (kept)
        ::setenv("TZ", kept->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    ASSERT_TRUE(answered);
    EXPECT_EQ(nlohmann::json::parse(Pages()[0].Body)["properties"]["Date"]["date"]["start"], "2024-03-10T09:05:07");
}

TEST_F(PlayerFeedback, ALongFeedbackIsFiledWhole) {
    auto& feedback = Start(false);
    // 254,501 characters need at least 128 pieces of 2000, more than the 100 that one paragraph
    // may hold, yet they fit into a single body. The manager has to spread them over several
    // paragraphs of one page.
    const std::string text = std::string(4500, 'a') + "\n" + std::string(250000, 'b');
    feedback.Create(text);
    ASSERT_TRUE(WaitForPages(1));
    EXPECT_TRUE(log.Contains("New feedback : Success"));
    auto body = nlohmann::json::parse(Pages()[0].Body);
    std::string filed;
    for (auto& block : body["children"])
        for (auto& piece : block["paragraph"]["rich_text"]) filed += piece["text"]["content"].get<std::string>();
    EXPECT_EQ(filed, text);
}

TEST_F(PlayerFeedback, AFeedbackPastTheBodyLimitIsFiledAsSeveralPagesInOrder) {
    auto& feedback = Start(false);
    // Quotation marks and line breaks grow as JSON escapes; the cut must count them.
    std::string text;
    // At least 1,200,000 bytes before escaping cannot fit into two bodies of 500,000, so three
    // pages or more are needed. The accented letter takes two bytes in UTF-8, so a cut in the
    // wrong place would break it.
    for (int i = 0; text.size() < 1'200'000; ++i) text += "line " + std::to_string(i) + " \"quoted\" \\ caf\u00e9\r\n";
    feedback.Create(text);
    // Waits for the kept list to empty, since the number of parts is not known beforehand.
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return feedback.KeptCount() == 0 && WebRequest::RunningCount() == 0; }));
    auto pages = Pages();
    ASSERT_GE(pages.size(), 3u);
    std::string filed;
    std::set<std::string> ids;
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_LE(pages[i].Body.size(), 500'000u) << i;
        auto body = nlohmann::json::parse(pages[i].Body);
        // The title carries the part number and the total, counted from 1, so the parts can be put
        // together again.
        EXPECT_EQ(body["properties"]["Name"]["title"][0]["text"]["content"],
                  fmt::format("{} (part {} of {})", Application::Identifier(), i + 1, pages.size()));
        for (auto& block : body["children"])
            for (auto& piece : block["paragraph"]["rich_text"]) filed += piece["text"]["content"].get<std::string>();
        ids.insert(IdOf(pages[i]));
    }
    // The comparison is with the normalized text, because "\r\n" is turned into "\n" before
    // filing.
    EXPECT_EQ(filed, NormalizeLineBreaks(text)) << "every part, in order, nothing lost";
    EXPECT_EQ(ids.size(), pages.size()) << "each part is a page of its own";
    EXPECT_FALSE(log.Contains(LogLevel::Error, "refused"));
}

TEST_F(PlayerFeedback, APageFiledWhoseAnswerWasNotReadBeforeQuittingIsNotFiledAgain) {
    loseFirstAnswer = true;
    auto& feedback = Start(false);
    feedback.Create("once");
    // The database holds the page now, but its answer waits at the gate, so the manager must still
    // keep it.
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return database.Filed().size() == 1; }));
    EXPECT_EQ(feedback.KeptCount(), 1u) << "no answer read yet";

    // Ends the run with the request still open. The new manager knows only that the page was sent,
    // not what became of it.
    Restart();
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return manager->KeptCount() == 0 && WebRequest::RunningCount() == 0; }));
    // One query finds the id and settles the page, so the number of page requests stays at 1.
    EXPECT_EQ(Queries().size(), 1u);
    EXPECT_EQ(Pages().size(), 1u) << "the database already holds it";
    EXPECT_EQ(database.Filed().size(), 1u);
    EXPECT_TRUE(log.Contains("Feedback already filed by an earlier send"));
}

TEST_F(PlayerFeedback, APageSentBeforeButNotFiledIsSentAgainWithItsIdAfterTheLookup) {
    answers = {Status(503)};
    auto& feedback = Start(false);
    feedback.Create("twice sent");
    feedback.Create("second");
    // The 503 ends sending for this run: the second feedback is kept behind the first and makes no
    // request.
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return pageRequests == 1 && WebRequest::RunningCount() == 0; }));
    EXPECT_TRUE(Queries().empty()) << "a page never sent is not looked up";

    Restart();
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return manager->KeptCount() == 0 && WebRequest::RunningCount() == 0; }));
    auto pages = Pages();
    // The failed first try, the same page again in the second run, and then the second feedback.
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(Queries().size(), 1u) << "only the page sent before is looked up";
    // The id is stored with the page. A new one at the second try would make the lookup useless.
    EXPECT_EQ(IdOf(pages[1]), IdOf(pages[0]));
    EXPECT_NE(Queries()[0].Body.find(IdOf(pages[0])), std::string::npos);
    EXPECT_NE(IdOf(pages[2]), IdOf(pages[0]));
    EXPECT_FALSE(IdOf(pages[2]).empty());
    EXPECT_EQ(database.Filed().size(), 2u);
}

TEST_F(PlayerFeedback, APageKeptWithoutAnIdGetsOneAndIsFiled) {
    // A page as it may lie in the kept file without a "Feedback Id" property. It also names
    // another database, and it has to be filed all the same.
    nlohmann::ordered_json page = {{"parent", {{"database_id", "old"}}},
                                   {"properties", {{"Name", {{"title", {{{"text", {{"content", "app"}}}}}}}}}},
                                   {"children", nlohmann::ordered_json::array()}};
    data.Write(ZephtideFeedbackManager::KeptFileName, nlohmann::ordered_json{{"pages", {page}}}.dump());
    Start(false);
    ASSERT_TRUE(WaitForPages(1));
    EXPECT_EQ(IdOf(Pages()[0]).size(), 36u);
    EXPECT_EQ(database.Filed().size(), 1u);
}

TEST_F(PlayerFeedback, FeedbackBeforeTheLookupEndsCarriesAnEmptyCountry) {
    // The server holds its answers back, so the country is still unknown when the feedback is
    // created. The page takes the country at that moment and is not filled in when the lookup ends
    // later.
    server.Hold();
    auto& feedback = Start();
    feedback.Create("early");
    server.Release();
    ASSERT_TRUE(WaitForPages(1));
    auto body = nlohmann::json::parse(Pages()[0].Body);
    EXPECT_EQ(body["properties"]["Country"]["rich_text"][0]["text"]["content"], "");
}

TEST_F(PlayerFeedback, AFailureThatMayPassIsKeptAndSentAtTheNextStart) {
    struct Case {
        const char* Name;
        std::function<void(httplib::Response&)> Answer;
    };
    // A redirect is treated like a server error here: the page is neither filed nor dropped.
    const Case cases[] = {{"server error", Status(503)},
                          {"bad gateway", Status(502)},
                          {"moved", [](httplib::Response& response) {
                               response.status = 302;
                               response.set_header("Location", "/v1/pages");
                           }}};
    for (const Case& c : cases) {
        // Each case gets a new engine on the same data directory; the case before ended with
        // nothing kept, so only its own page is there.
        StartEngine();
        answers = {c.Answer};
        // Answers are chosen by this number, so it must go back to 0 for the new script. The
        // request after the restart then has number 1, past the script, and is filed by the
        // database.
        pageRequests = 0;
        auto& feedback = Start(false);
        feedback.Create(c.Name);
        ASSERT_TRUE(test::StepUntil(*engine, [&] { return pageRequests == 1 && WebRequest::RunningCount() == 0; }));
        Step(5);
        EXPECT_EQ(pageRequests, 1) << c.Name << ": no retry within the run";
        // The page is on disk and not only in memory, which is what lets the next run send it.
        EXPECT_NE(KeptFile().find(c.Name), std::string::npos) << c.Name;

        Restart();
        ASSERT_TRUE(test::StepUntil(*engine, [&] { return pageRequests == 2 && WebRequest::RunningCount() == 0; }))
            << c.Name;
        Step(2);
        EXPECT_EQ(manager->KeptCount(), 0u) << c.Name;
        EXPECT_EQ(KeptFile().find(c.Name), std::string::npos) << c.Name;
    }
}

TEST_F(PlayerFeedback, NoAnswerInTimeIsKept) {
    auto& feedback = Start(false);
    // Held only after the start, then six seconds are stepped at 60 frames a second, one more than
    // the timeout of five.
    server.Hold();
    feedback.Create("slow");
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return Pages().size() == 1; }));
    Step(6 * 60);
    EXPECT_TRUE(log.Contains("New feedback : ConnectionError"));
    EXPECT_EQ(feedback.KeptCount(), 1u);
    EXPECT_NE(KeptFile().find("slow"), std::string::npos);
    // Lets the held request finish before the fixture is torn down.
    server.Release();
}

TEST_F(PlayerFeedback, RateLimitedWaitsForRetryAfterThenSends) {
    answers = {Status(429, "3")};
    auto& feedback = Start(false);
    feedback.Create("patience");
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return pageRequests == 1 && WebRequest::RunningCount() == 0; }));
    // 170 frames are about 2.83 seconds, just under the 3 asked for. The 15 frames that follow
    // bring it to about 3.08, and the page goes out in the same run, unlike after a server error.
    Step(2 * 60 + 50);
    EXPECT_EQ(pageRequests, 1) << "not before the time the service asked for";
    Step(15);
    ASSERT_TRUE(WaitForPages(2));
    Step(2);
    EXPECT_EQ(feedback.KeptCount(), 0u);
}

TEST_F(PlayerFeedback, ARefusedPageIsLoggedAndDropped) {
    // The first page is refused, the empty entry sends the second to the database. A 400 would
    // come back on every try, so the page is dropped and the queue goes on within the run.
    answers = {Status(400), nullptr};
    auto& feedback = Start(false);
    feedback.Create("refused");
    feedback.Create("accepted");
    ASSERT_TRUE(WaitForPages(2));
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Feedback refused and dropped"));
    EXPECT_EQ(feedback.KeptCount(), 0u);
    EXPECT_NE(Pages()[1].Body.find("accepted"), std::string::npos);
}

TEST_F(PlayerFeedback, WithoutNotionSettingsTheFeedbackWaitsOnDisk) {
    // Without the page service's settings the feedback is accepted and kept. The restart below
    // configures the service, and the page goes out with no further call.
    auto& feedback = Start(false, false);
    feedback.Create("unsent");
    Step(3);
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(feedback.KeptCount(), 1u);
    Restart();
    ASSERT_TRUE(WaitForPages(1));
    EXPECT_NE(Pages()[0].Body.find("unsent"), std::string::npos);
}

TEST_F(PlayerFeedback, ADamagedKeptFileIsMovedAside) {
    // Cut off in the middle of a list. The manager starts with nothing kept, and the damaged bytes
    // stay whole in the copy.
    data.Write(ZephtideFeedbackManager::KeptFileName, "{\"pages\": [tor");
    auto& feedback = Start(false);
    EXPECT_EQ(feedback.KeptCount(), 0u);
    const auto copies = DamagedCopiesOf(data.Path() / ZephtideFeedbackManager::KeptFileName);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFileText(copies[0]), "{\"pages\": [tor");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

TEST_F(PlayerFeedback, AKeptFileThatCannotBeOpenedIsLeftAsItIsAndNotWrittenOver) {
    // A directory in the file's place fails the read itself, as an I/O error would.
    data.Write(std::string(ZephtideFeedbackManager::KeptFileName) + "/kept", "x");
    // The file could not be read, so what it holds is unknown. The manager must neither move it
    // nor replace it, and new feedback lives in memory for this run.
    auto& feedback = Start(false, false);
    EXPECT_EQ(feedback.KeptCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be opened"));
    feedback.Create("this run's");
    EXPECT_EQ(feedback.KeptCount(), 1u) << "kept in memory";
    EXPECT_EQ(data.Read(std::string(ZephtideFeedbackManager::KeptFileName) + "/kept"), "x");
    EXPECT_TRUE(DamagedCopiesOf(data.Path() / ZephtideFeedbackManager::KeptFileName).empty());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "could not be kept")) << "no write is tried";
}

TEST_F(PlayerFeedback, AKeptFileNestedTooDeepIsMovedAsideBeforeItIsParsed) {
    // The brackets are balanced, so this is valid JSON and only its depth can be the reason for
    // moving it aside. Parsing such depth by recursion could exhaust the stack.
    data.Write(ZephtideFeedbackManager::KeptFileName,
               R"({"pages":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}");
    auto& feedback = Start(false);
    EXPECT_EQ(feedback.KeptCount(), 0u);
    EXPECT_EQ(DamagedCopiesOf(data.Path() / ZephtideFeedbackManager::KeptFileName).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than 256 levels"));
}

TEST_F(PlayerFeedback, ResettingSavesErasesWhatIsKept) {
    auto& feedback = Start(false, false);
    feedback.Create("to forget");
    ASSERT_FALSE(KeptFile().empty());
    // A static call that has to reach the running manager's list as well as the file. If only the
    // file went, the next save would bring the feedback back.
    ZephtideFeedbackManager::EraseKeptFeedback();
    EXPECT_EQ(feedback.KeptCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / ZephtideFeedbackManager::KeptFileName));
}

TEST_F(PlayerFeedback, TheTokenNeverReachesALogLine) {
    // The 500 makes the first run log a failure and the second send the page again, so several
    // logging paths are run before the search. The three page requests are the failed one, its
    // repeat and "y".
    answers = {Status(500), nullptr};
    auto& feedback = Start();
    feedback.Create("x");
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return pageRequests == 1 && WebRequest::RunningCount() == 0; }));
    Step(2);
    Restart().Create("y");
    ASSERT_TRUE(WaitForPages(3));
    Step(2);
    ASSERT_FALSE(log.Entries().empty());
    // Every entry is searched, whatever its level, and the whole token must not occur in it.
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.Text.find(Token), std::string::npos) << entry.Text;
}

// The form below the manager, as the bootstrap scene has it.
class FeedbackForm : public PlayerFeedback {
protected:
    ZephtideFeedbackManager& StartWithForm() {
        Configure(false, true);
        Scene& scene = engine->NewScene("Kit");
        GameObject& object = scene.CreateObject("Feedback");
        // The form is a child of the manager's object, and the panel with the text field and both
        // buttons is a child of the form.
        GameObject& form = scene.CreateObject("Form", &object, TransformKind::Rect);
        form.AddComponent<CanvasGroup>();
        prompt = &form.AddComponent<ZephtideFeedbackPrompt>();
        GameObject& panel = scene.CreateObject("Panel", &form, TransformKind::Rect);
        description = &scene.CreateObject("Description", &panel, TransformKind::Rect).AddComponent<TextInput>();
        send = &scene.CreateObject("Send", &panel, TransformKind::Rect).AddComponent<Button>();
        close = &scene.CreateObject("Close", &panel, TransformKind::Rect).AddComponent<Button>();
        // The references are set by hand, as a scene file would do it, and before the scene is
        // activated.
        prompt->validate.Reset(send);
        prompt->cancel.Reset(close);
        prompt->description.Reset(description);
        // A quarter of a second is 15 frames at 60 frames a second; the steps in the tests are
        // chosen around that.
        prompt->fadeInDuration = 0.25f;
        prompt->fadeOutDuration = 0.25f;
        // The form starts hidden, so it takes Show to make it active and focus the text field.
        form.SetActive(false);
        manager = &object.AddComponent<ZephtideFeedbackManager>();
        engine->ActivateScene(scene);
        return *manager;
    }

    ZephtideFeedbackPrompt* prompt = nullptr;
    TextInput* description = nullptr;
    Button* send = nullptr;
    Button* close = nullptr;
};

TEST_F(FeedbackForm, SendFilesTheTextAndTheFormClosesAfterItsFade) {
    auto& feedback = StartWithForm();
    feedback.Show();
    EXPECT_TRUE(prompt->GetGameObject().ActiveSelf());
    EXPECT_TRUE(description->IsFocused());
    description->SetText("Too hard");
    send->OnClick.Raise();
    // The form is fading out but still active, so the button can be pressed again; that press must
    // not create a second page.
    send->OnClick.Raise();
    EXPECT_EQ(feedback.KeptCount(), 1u) << "a second press while closing files nothing";
    // Ten frames are about 0.17 seconds, inside the fade of 0.25; ten more make about 0.33 and the
    // form is gone.
    Step(10);
    EXPECT_TRUE(prompt->GetGameObject().ActiveSelf()) << "still fading out";
    Step(10);
    EXPECT_FALSE(prompt->GetGameObject().ActiveSelf());
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return feedback.KeptCount() == 0 && WebRequest::RunningCount() == 0; }));
    EXPECT_EQ(Pages().size(), 1u);
    EXPECT_EQ(database.Filed().size(), 1u);
    EXPECT_EQ(description->GetText(), "Too hard") << "the text is not cleared";
}

TEST_F(FeedbackForm, CancelFilesNothing) {
    auto& feedback = StartWithForm();
    feedback.Show();
    description->SetText("never mind");
    close->OnClick.Raise();
    // Half a second, twice the length of the fade, so the form must be closed by then.
    Step(30);
    EXPECT_FALSE(prompt->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(feedback.KeptCount(), 0u);
}

} // namespace
} // namespace hog
