/*
 * Checks WebRequest against a server on this machine: what is sent, how each outcome is reported,
 * and which requests are refused at once. A test usually registers a handler, fills a description,
 * sends it and steps the engine until the request is done, because answers are taken in as frames
 * run. It then reads the result, and often the server's own record of what arrived. The last test
 * checks CheckWebAddress alone, without engine or server.
 */
#include "platform/web/WebAddress.h"
#include "platform/web/WebRequest.h"
#include "testing/EngineFixture.h"
#include "testing/LoopbackServer.h"
#include "testing/WebSteps.h"

#include <gtest/gtest.h>

#include <limits>

namespace hog {
namespace {

// Sent as the bearer token; the tests search error texts for it to see that it does not leak into
// them.
constexpr const char* Token = "secret_0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";

class WebRequests : public test::EngineFixture {
protected:
    // Steps frames until the request is done. Callers assert the outcome, since the result and the
    // answer mean nothing before that.
    bool Finish(const std::shared_ptr<WebRequest>& request) {
        return test::StepUntil(*engine, [&] { return request->IsDone(); });
    }
    // Each test gets its own server, so the recorded requests and handlers of one do not reach
    // another.
    test::LoopbackServer server;
};

TEST_F(WebRequests, GetReturnsTheBodyAndStatus) {
    server.On("GET", "/ip", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("203.0.113.7", "text/plain");
    });
    WebRequestDescription get;
    get.Url = server.Url("/ip");
    auto request = WebRequest::Send(get);
    // Send returns before the answer is in, and no frame has run yet.
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "203.0.113.7");
    // Header names are looked up without regard to case, as HTTP asks.
    EXPECT_EQ(request->ResponseHeader("content-TYPE"), "text/plain");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Method, "GET");
    // With no BearerToken in the description the header is left out altogether, not sent empty.
    EXPECT_EQ(server.Requests()[0].HeaderCount("Authorization"), 0u);
}

TEST_F(WebRequests, PostSendsHeadersTokenAndBodyExactly) {
    server.On("POST", "/v1/pages", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    WebRequestDescription post;
    post.Method = "POST";
    post.Url = server.Url("/v1/pages");
    post.Headers = {{"Content-Type", "application/json"}, {"Notion-Version", "2022-02-22"}};
    post.BearerToken = Token;
    // Past the size at which some clients first ask the server for leave to send.
    post.Body = "{\"text\":\"" + std::string(3000, 'x') + "\"}";
    auto request = WebRequest::Send(post);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);

    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Method, "POST");
    EXPECT_EQ(received[0].Path, "/v1/pages");
    // The body must arrive byte for byte, here 3011 bytes.
    EXPECT_EQ(received[0].Body, post.Body);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("Notion-Version"), "2022-02-22");
    EXPECT_EQ(received[0].Header("Authorization"), std::string("Bearer ") + Token);
    // The header is counted too, because reading its value alone would not show a second one.
    EXPECT_EQ(received[0].HeaderCount("Authorization"), 1u);
    // An Expect header would mean that the client asked first and held the body back.
    EXPECT_EQ(received[0].HeaderCount("Expect"), 0u);
}

TEST_F(WebRequests, ErrorStatusesAreProtocolErrorsWithTheirAnswer) {
    server.On("POST", "/limited", [](const httplib::Request&, httplib::Response& response) {
        response.status = 429;
        response.set_header("Retry-After", "3");
        response.set_content(R"({"code":"rate_limited"})", "application/json");
    });
    WebRequestDescription post;
    post.Method = "POST";
    post.Url = server.Url("/limited");
    post.BearerToken = Token;
    auto request = WebRequest::Send(post);
    ASSERT_TRUE(Finish(request));
    // An error status is still an answer, so code, headers and body stay readable, and a caller
    // can take the waiting time from Retry-After.
    EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), 429);
    EXPECT_EQ(request->ResponseHeader("retry-after"), "3");
    EXPECT_EQ(request->Text(), R"({"code":"rate_limited"})");
    EXPECT_EQ(request->Error().find(Token), std::string::npos);
}

TEST_F(WebRequests, ARedirectIsNotFollowedAndIsNoSuccess) {
    int elsewhere = 0;
    server.On("POST", "/moved", [](const httplib::Request&, httplib::Response& response) {
        // A client that follows a 307 repeats the same method, so a followed redirect would reach
        // the POST handler below and raise its counter.
        response.status = 307;
        response.set_header("Location", "/elsewhere");
    });
    server.On("POST", "/elsewhere", [&](const httplib::Request&, httplib::Response& response) {
        ++elsewhere;
        response.status = 200;
    });
    WebRequestDescription post;
    post.Method = "POST";
    post.Url = server.Url("/moved");
    auto request = WebRequest::Send(post);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), 307);
    // The error text names the status, so that a log alone tells what happened.
    EXPECT_NE(request->Error().find("307"), std::string::npos) << request->Error();
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(WebRequests, NothingListeningIsAConnectionError) {
    std::string address;
    {
        // The server is gone at the end of this block, which leaves an address on this machine
        // where nobody answers.
        test::LoopbackServer gone;
        address = gone.Url("/ip");
    }
    WebRequestDescription get;
    get.Url = address;
    get.BearerToken = Token;
    auto request = WebRequest::Send(get);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    // No answer came, so there is no status and the code stays 0.
    EXPECT_EQ(request->ResponseCode(), 0);
    // A time-out is reported as a ConnectionError too; this flag tells the two apart.
    EXPECT_FALSE(request->TimedOut());
    // The error names the address it tried, but not the token that was to go with it.
    EXPECT_NE(request->Error().find(address), std::string::npos);
    EXPECT_EQ(request->Error().find(Token), std::string::npos);
}

TEST_F(WebRequests, ASlowAnswerTimesOutOnTheEngineClock) {
    server.On("GET", "/slow",
              [](const httplib::Request&, httplib::Response& response) { response.set_content("late", "text/plain"); });
    // Holds the answer back until Release, so that the request can end only by its time-out.
    server.Hold();
    WebRequestDescription get;
    get.Url = server.Url("/slow");
    get.TimeoutSeconds = 5;
    auto request = WebRequest::Send(get);
    // Waits until the request has reached the server, so that the time-out is tested while an
    // answer is pending and not while connecting.
    ASSERT_TRUE(test::StepUntil(*engine, [&] { return server.Requests().size() == 1; }));

    // At 60 frames to the second, 240 frames stay below the limit of 5 seconds, and the 61 after
    // them make 301 and pass it. The time is the engine's, so the test need not wait 5 real
    // seconds.
    Step(4 * 60);
    EXPECT_FALSE(request->IsDone()) << "frames go on while the answer is awaited";
    Step(61);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(request->TimedOut());
    // The timed-out request no longer counts as running, even though the server has not answered
    // yet.
    EXPECT_EQ(WebRequest::RunningCount(), 0u);
    server.Release();
}

TEST_F(WebRequests, AnAnswerPastTheSizeLimitIsADataProcessingError) {
    server.On("GET", "/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(5000, 'a'), "text/plain");
    });
    WebRequestDescription get;
    get.Url = server.Url("/big");
    // The answer of 5000 bytes is larger than this limit, so it is reported as an error and not as
    // a shortened success.
    get.MaxResponseBytes = 4096;
    auto request = WebRequest::Send(get);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError);

    // The limit is inclusive: an answer of exactly 5000 bytes still fits.
    get.MaxResponseBytes = 5000;
    auto fits = WebRequest::Send(get);
    ASSERT_TRUE(Finish(fits));
    EXPECT_EQ(fits->Result(), WebRequestResult::Success);
    EXPECT_EQ(fits->Text().size(), 5000u);
}

TEST_F(WebRequests, RedirectsAreNotFollowed) {
    // The target is a second server, so its empty list of requests proves that the client did not
    // go there.
    test::LoopbackServer elsewhere;
    elsewhere.On("GET", "/",
                 [](const httplib::Request&, httplib::Response& response) { response.set_content("x", "text/plain"); });
    server.On("GET", "/moved",
              [&](const httplib::Request&, httplib::Response& response) { response.set_redirect(elsewhere.Url("/")); });
    WebRequestDescription get;
    get.Url = server.Url("/moved");
    auto request = WebRequest::Send(get);
    ASSERT_TRUE(Finish(request));
    // The caller sees the redirect's own status, 302, and not the 200 that the target would have
    // given.
    EXPECT_EQ(request->ResponseCode(), 302);
    EXPECT_TRUE(elsewhere.Requests().empty());
}

struct RefusedCase {
    const char* Name;
    WebRequestDescription Description;
};

TEST_F(WebRequests, UnsafeRequestsAreRefusedWithoutSending) {
    // Starts from an address the checks accept and makes a single change, so a refusal can come
    // only from that change.
    auto with = [&](auto change) {
        WebRequestDescription description;
        description.Url = server.Url("/x");
        change(description);
        return description;
    };
    // A line break or colon in a header would change where a name, a value or the header itself
    // ends. The time-out has to be a finite number above zero; NaN needs a case of its own because
    // comparisons such as NaN <= 0 are false.
    std::vector<RefusedCase> cases{
        {"plain http elsewhere", with([](auto& d) { d.Url = "http://203.0.113.9/x"; })},
        {"line break in a header value", with([](auto& d) {
             d.Headers = {{"Notion-Version", "1\r\nX-Evil: 1"}};
         })},
        {"line break in a header name", with([](auto& d) {
             d.Headers = {{"A\nB", "1"}};
         })},
        {"colon in a header name", with([](auto& d) {
             d.Headers = {{"A:B", "1"}};
         })},
        {"line break in the token", with([](auto& d) { d.BearerToken = "abc\r\nX-Evil: 1"; })},
        {"a negative time-out", with([](auto& d) { d.TimeoutSeconds = -1; })},
        {"no time-out", with([](auto& d) { d.TimeoutSeconds = 0; })},
        {"an endless time-out", with([](auto& d) { d.TimeoutSeconds = std::numeric_limits<float>::infinity(); })},
        {"a time-out that is not a number",
         with([](auto& d) { d.TimeoutSeconds = std::numeric_limits<float>::quiet_NaN(); })},
    };
    for (auto& c : cases) {
        auto request = WebRequest::Send(c.Description);
        // A refused request is done as soon as Send returns, without a frame, and callers can
        // treat it like any failed one.
        EXPECT_TRUE(request->IsDone()) << c.Name;
        EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError) << c.Name;
        EXPECT_FALSE(request->Error().empty()) << c.Name;
        // The token of the line break case starts with these letters, so the error may say what is
        // wrong with it but not quote it.
        EXPECT_EQ(request->Error().find("abc"), std::string::npos) << c.Name;
    }
    // Gives a request that was sent after all some frames to get out before the server's list is
    // checked.
    Step(3);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(WebAddress, HttpsEverywhereAndPlainHttpOnlyToThisMachine) {
    struct Case {
        const char* Url;
        bool Allowed;
    };
    const Case cases[] = {
        {"https://api.notion.com/v1/pages", true},
        {"https://203.0.113.9/json/", true},
        {"http://127.0.0.1:8080/v1/pages", true},
        {"http://127.200.3.4/", true},
        {"http://localhost:99/", true},
        {"http://[::1]:99/", true},
        {"http://api.notion.com/v1/pages", false},
        {"http://128.0.0.1/", false},
        {"http://localhost.example.com/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
        {"", false},
    };
    for (const Case& c : cases) {
        WebAddressCheck check = CheckWebAddress(c.Url);
        // An empty Refusal means that the address is allowed; otherwise it holds the reason, which
        // is printed when a case fails.
        EXPECT_EQ(check.Refusal.empty(), c.Allowed) << c.Url << ": " << check.Refusal;
    }
}

} // namespace
} // namespace hog
