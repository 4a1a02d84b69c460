#include "kit/services/ZephtideFeedbackManager.h"
#include "kit/services/ZephtideFeedbackPrompt.h"
#include "platform/app/Application.h"
#include "platform/settings/KitSettings.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextInput.h"
#include "testing/EngineFixture.h"
#include "testing/LoopbackServer.h"
#include "testing/WebSteps.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace hog {
namespace {

using namespace std::chrono;

constexpr const char* Token = "secret_AbCdEfGhIjKlMnOpQrStUvWxYz0123456789abcdefg";
constexpr const char* Database = "0123456789abcdef0123456789abcdef";

// Answers as the page service does: it refuses text past its limits.
void AnswerAsNotion(const httplib::Request& request, httplib::Response& response) {
    auto page = nlohmann::json::parse(request.body, nullptr, false);
    bool valid = !page.is_discarded();
    if (valid)
        for (auto& block : page["children"]) {
            auto& richText = block["paragraph"]["rich_text"];
            if (richText.size() > 100) valid = false;
            for (auto& piece : richText)
                if (piece["text"]["content"].get<std::string>().size() > 2000) valid = false;
        }
    if (!valid) {
        response.status = 400;
        response.set_content(R"({"object":"error","status":400,"code":"validation_error","message":"too long"})",
                             "application/json");
        return;
    }
    response.set_content(R"({"object":"page","id":"p"})", "application/json");
}

class PlayerFeedback : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        server.On("GET", "/ip", [](const httplib::Request&, httplib::Response& r) { r.set_content("203.0.113.7\n", "text/plain"); });
        server.On("GET", "/203.0.113.7/json/", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"ip": "203.0.113.7", "country_name": "Canada", "country_code": "CA"})", "application/json");
        });
        server.On("POST", "/v1/pages", [this](const httplib::Request& q, httplib::Response& r) {
            int index = pageRequests++;
            if (index < static_cast<int>(answers.size()) && answers[index]) {
                answers[index](r);
                return;
            }
            AnswerAsNotion(q, r);
        });
    }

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
        fields["requestTimeoutSeconds"] = 5;
        nlohmann::ordered_json all = nlohmann::ordered_json::object();
        all["ZephtideFeedbackManager"] = fields;
        if (notion) all[ZephtideFeedbackManager::SecretsSection] = {{"notionToken", Token}};
        KitSettings::Set(all);
    }

    ZephtideFeedbackManager& Start(bool lookup = true, bool notion = true) {
        Configure(lookup, notion);
        WallClock::Set(sys_days{2024y / 3 / 10} + 9h + 5min + 7s);
        Scene& scene = engine->NewScene("Kit");
        GameObject& object = scene.CreateObject("Feedback");
        manager = &object.AddComponent<ZephtideFeedbackManager>();
        engine->ActivateScene(scene);
        return *manager;
    }

    // A new run on the same data directory.
    ZephtideFeedbackManager& Restart() {
        StartEngine();
        return Start();
    }

    std::vector<test::LoopbackServer::Received> Pages() const {
        std::vector<test::LoopbackServer::Received> pages;
        for (auto& r : server.Requests())
            if (r.Path == "/v1/pages") pages.push_back(r);
        return pages;
    }
    // Until that many page requests are answered and the manager has read the answers.
    bool WaitForPages(size_t count) {
        bool answered = test::StepUntil(*engine, [&] { return Pages().size() >= count && WebRequest::RunningCount() == 0; });
        engine->StepFrames(2, 0.0);
        return answered;
    }
    bool LookupDone() {
        return test::StepUntil(*engine, [&] { return manager->Country().has_value(); });
    }
    std::string KeptFile() const { return data.Read(ZephtideFeedbackManager::KeptFileName); }

    test::LoopbackServer server;
    std::vector<std::function<void(httplib::Response&)>> answers;
    std::atomic<int> pageRequests{0};
    ZephtideFeedbackManager* manager = nullptr;
    LogCapture log;
};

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
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Path, "/ip");
    EXPECT_EQ(requests[1].Path, "/203.0.113.7/json/");
    EXPECT_EQ(requests[1].HeaderCount("Authorization"), 0u) << "the token goes to the page service only";
}

TEST_F(PlayerFeedback, FilesOnePageWithTheExactRequest) {
    auto& feedback = Start();
    ASSERT_TRUE(LookupDone());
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
    EXPECT_EQ(body["children"][0]["paragraph"]["rich_text"][0]["text"]["content"], "First\nSecond \"quoted\" back\\slash");
    EXPECT_TRUE(log.Contains("<b>[ZephtideFeedbackManager]</b> New feedback : Success"));
    EXPECT_EQ(feedback.KeptCount(), 0u);
}

TEST_F(PlayerFeedback, ALongFeedbackIsFiledWhole) {
    auto& feedback = Start(false);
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

TEST_F(PlayerFeedback, FeedbackBeforeTheLookupEndsCarriesAnEmptyCountry) {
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
    const Case cases[] = {{"server error", Status(503)}, {"bad gateway", Status(502)}};
    for (const Case& c : cases) {
        StartEngine();
        answers = {c.Answer};
        pageRequests = 0;
        auto& feedback = Start(false);
        feedback.Create(c.Name);
        ASSERT_TRUE(test::StepUntil(*engine, [&] { return pageRequests == 1 && WebRequest::RunningCount() == 0; }));
        Step(5);
        EXPECT_EQ(pageRequests, 1) << c.Name << ": no retry within the run";
        EXPECT_NE(KeptFile().find(c.Name), std::string::npos) << c.Name;

        Restart();
        ASSERT_TRUE(test::StepUntil(*engine, [&] { return pageRequests == 2 && WebRequest::RunningCount() == 0; })) << c.Name;
        Step(2);
        EXPECT_EQ(manager->KeptCount(), 0u) << c.Name;
        EXPECT_EQ(KeptFile().find(c.Name), std::string::npos) << c.Name;
    }
}

TEST_F(PlayerFeedback, NoAnswerInTimeIsKept) {
    auto& feedback = Start(false);
    server.Hold();
    feedback.Create("slow");
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return Pages().size() == 1; }));
    Step(6 * 60);
    EXPECT_TRUE(log.Contains("New feedback : ConnectionError"));
    EXPECT_EQ(feedback.KeptCount(), 1u);
    EXPECT_NE(KeptFile().find("slow"), std::string::npos);
    server.Release();
}

TEST_F(PlayerFeedback, RateLimitedWaitsForRetryAfterThenSends) {
    answers = {Status(429, "3")};
    auto& feedback = Start(false);
    feedback.Create("patience");
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return pageRequests == 1 && WebRequest::RunningCount() == 0; }));
    Step(2 * 60 + 50);
    EXPECT_EQ(pageRequests, 1) << "not before the time the service asked for";
    Step(15);
    ASSERT_TRUE(WaitForPages(2));
    Step(2);
    EXPECT_EQ(feedback.KeptCount(), 0u);
}

TEST_F(PlayerFeedback, ARefusedPageIsLoggedAndDropped) {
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
    data.Write(ZephtideFeedbackManager::KeptFileName, "{\"pages\": [tor");
    auto& feedback = Start(false);
    EXPECT_EQ(feedback.KeptCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / (std::string(ZephtideFeedbackManager::KeptFileName) + ".corrupt")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

TEST_F(PlayerFeedback, AKeptFileNestedTooDeepIsMovedAsideBeforeItIsParsed) {
    data.Write(ZephtideFeedbackManager::KeptFileName, R"({"pages":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}");
    auto& feedback = Start(false);
    EXPECT_EQ(feedback.KeptCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / (std::string(ZephtideFeedbackManager::KeptFileName) + ".corrupt")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than 256 levels"));
}

TEST_F(PlayerFeedback, ResettingSavesErasesWhatIsKept) {
    auto& feedback = Start(false, false);
    feedback.Create("to forget");
    ASSERT_FALSE(KeptFile().empty());
    ZephtideFeedbackManager::EraseKeptFeedback();
    EXPECT_EQ(feedback.KeptCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / ZephtideFeedbackManager::KeptFileName));
}

TEST_F(PlayerFeedback, TheTokenNeverReachesALogLine) {
    answers = {Status(500), nullptr};
    auto& feedback = Start();
    feedback.Create("x");
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return pageRequests == 1 && WebRequest::RunningCount() == 0; }));
    Step(2);
    Restart().Create("y");
    ASSERT_TRUE(WaitForPages(3));
    Step(2);
    ASSERT_FALSE(log.Entries().empty());
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.Text.find(Token), std::string::npos) << entry.Text;
}

// The form below the manager, as the bootstrap scene has it.
class FeedbackForm : public PlayerFeedback {
protected:
    ZephtideFeedbackManager& StartWithForm() {
        Configure(false, true);
        Scene& scene = engine->NewScene("Kit");
        GameObject& object = scene.CreateObject("Feedback");
        GameObject& form = scene.CreateObject("Form", &object, TransformKind::Rect);
        form.AddComponent<CanvasGroup>();
        prompt = &form.AddComponent<ZephtideFeedbackPrompt>();
        GameObject& panel = scene.CreateObject("Panel", &form, TransformKind::Rect);
        description = &scene.CreateObject("Description", &panel, TransformKind::Rect).AddComponent<TextInput>();
        send = &scene.CreateObject("Send", &panel, TransformKind::Rect).AddComponent<Button>();
        close = &scene.CreateObject("Close", &panel, TransformKind::Rect).AddComponent<Button>();
        prompt->validate.Reset(send);
        prompt->cancel.Reset(close);
        prompt->description.Reset(description);
        prompt->fadeInDuration = 0.25f;
        prompt->fadeOutDuration = 0.25f;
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
    send->OnClick.Raise();
    Step(10);
    EXPECT_TRUE(prompt->GetGameObject().ActiveSelf()) << "still fading out";
    Step(10);
    EXPECT_FALSE(prompt->GetGameObject().ActiveSelf());
    ASSERT_TRUE(WaitForPages(1));
    Step(3);
    EXPECT_EQ(Pages().size(), 1u) << "a second press while closing sends nothing";
    EXPECT_EQ(description->GetText(), "Too hard") << "the text is not cleared";
}

TEST_F(FeedbackForm, CancelFilesNothing) {
    auto& feedback = StartWithForm();
    feedback.Show();
    description->SetText("never mind");
    close->OnClick.Raise();
    Step(30);
    EXPECT_FALSE(prompt->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(feedback.KeptCount(), 0u);
}

} // namespace
} // namespace hog
