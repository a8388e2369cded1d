/*
 * Drives HttpClient against real loopback servers, since its requests advance only while the test
 * polls it. Most cases use a fixture that owns a server with fixed routes and one client: a
 * request goes through Send, is polled until done, and the finished operation is then checked for
 * result, status, headers, body and error text. Others use a raw socket server, a port that
 * refuses connections, or a client of their own. The later cases cover the timing of callbacks,
 * aborting, closing the client, connection reuse and many requests at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "Engine/Net/HttpClient.h"
#include "TestServers.h"

namespace engine {
namespace {

using test::LoopbackServer;
using test::WaitFor;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Gives 257 bytes: 0 to 255 and one more zero. Code that treats a body as a C string would cut it
// at the first byte, and code that drops a trailing zero would lose the last.
std::vector<uint8_t> AllByteValues() {
    std::vector<uint8_t> bytes;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never reach 256.
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    bytes.push_back(0);
    return bytes;
}

// The member order matters here: destruction runs from the last to the first, so the client goes
// before the server, and the flag that the /slow handler reads outlives both.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = server_.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Greeting", "hi");
            response.set_content("hello world", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such thing", "text/plain");
        });
        // The method and content type come back as reply headers, which leaves the reply body free
        // to be compared byte for byte with the one sent.
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Method", request.method);
            response.set_header("X-Content-Type", request.get_header_value("Content-Type"));
            response.set_content(request.body, "application/octet-stream");
        };
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Patch("/echo", echo);
        s.Delete("/echo", echo);
        // Holds the reply for about 5 seconds (500 naps of 10 ms) or until the test ends,
        // whichever comes first. The cap keeps a handler from staying forever.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            for (int i = 0; i < 500 && !released_; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            response.set_content("late", "text/plain");
        });
        // The client's port identifies its connection, so two equal replies show that one
        // connection served both requests.
        s.Get("/port", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::to_string(request.remote_port), "text/plain");
        });
        s.Get(R"(/item/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("item " + request.matches[1].str(), "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Hop", "first");
            response.set_redirect("/hello");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(100000, 'x'), "text/plain");
        });
        server_.Start();
    }
    // Runs before the members are destroyed, so a /slow handler still sleeping wakes within about
    // 10 ms instead of using up its 5 seconds while the server shuts down.
    void TearDown() override { released_ = true; }

    // Takes the request by value, so a test can change a field of its own copy and run it again.
    std::shared_ptr<HttpOperation> Run(HttpRequest request) {
        auto operation = client_.Send(std::move(request));
        WaitFor(client_, *operation);
        return operation;
    }

    std::atomic<bool> released_{false};
    LoopbackServer server_{std::make_unique<httplib::Server>()};
    HttpClient client_;  // after the server: closes its connections before the server stops
};

// Needs the raw server because the exact bytes and the order of header lines are what is tested,
// and a parsed request no longer shows them.
TEST(HttpClientRawTest, RequestHeadersAndBodyGoOutExactlyAsGivenAndReplyHeadersKeepOrder) {
    test::RawCaptureServer raw;
    HttpClient client;
    HttpRequest request;
    request.method = "POST";
    request.url = "http://127.0.0.1:" + std::to_string(raw.port()) + "/submit?x=1";
    // The names are out of alphabetical order, mixed in case and repeated, so a client that sorts,
    // normalises or merges headers fails the checks below.
    request.AddHeader("X-Zulu", "last letter first")
        .AddHeader("content-type", "application/x-custom")
        .AddHeader("X-Alpha", "  padded value")
        .AddHeader("X-Empty", "")
        .AddHeader("X-Zulu", "again");
    request.body = AllByteValues();
    auto operation = client.Send(request);
    WaitFor(client, *operation);
    const std::string captured = raw.TakeRequest();

    const size_t headEnd = captured.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos) << captured;
    // Keeps the line break that ends the last header, so that every header, even the last, can be
    // searched for with a line break on both sides.
    const std::string head = captured.substr(0, headEnd + 2);
    EXPECT_THAT(head, StartsWith("POST /submit?x=1 HTTP/1.1\r\n"));
    const size_t zulu = head.find("\r\nX-Zulu: last letter first\r\n");
    const size_t type = head.find("\r\ncontent-type: application/x-custom\r\n");
    // Three spaces: one separates name and value, and two belong to the value itself.
    const size_t alpha = head.find("\r\nX-Alpha:   padded value\r\n");
    // An empty value still sends the header, with nothing after the colon. curl by itself takes
    // "Name:" as a request to leave that header out, so this case needs its own handling.
    const size_t empty = head.find("\r\nX-Empty:\r\n");
    const size_t again = head.find("\r\nX-Zulu: again\r\n");
    ASSERT_NE(zulu, std::string::npos) << head;
    ASSERT_NE(type, std::string::npos) << head;
    ASSERT_NE(alpha, std::string::npos) << head;
    ASSERT_NE(empty, std::string::npos) << head;
    ASSERT_NE(again, std::string::npos) << head;
    EXPECT_LT(zulu, type);
    EXPECT_LT(type, alpha);
    EXPECT_LT(alpha, empty);
    EXPECT_LT(empty, again);
    // The 257 bytes of AllByteValues, counted by length and not up to the first zero.
    EXPECT_THAT(head, HasSubstr("\r\nContent-Length: 257\r\n"));
    EXPECT_THAT(head, Not(HasSubstr("urlencoded")));  // no Content-Type of curl's own
    EXPECT_THAT(head, Not(HasSubstr("Expect:")));
    const std::string body = captured.substr(headEnd + 4);
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.end()), AllByteValues());

    ASSERT_EQ(operation->result(), HttpResult::Success) << operation->error();
    EXPECT_EQ(operation->responseCode(), 201);
    EXPECT_EQ(operation->text(), "ok");
    // The list keeps the server's order and spelling and holds both X-Reply lines separately; only
    // the lookup by name ignores case and joins them with a comma.
    const std::vector<HttpHeader> expected = {{"X-Reply", "first"},
                                              {"Content-Length", "2"},
                                              {"x-reply", "second"},
                                              {"Connection", "close"}};
    EXPECT_EQ(operation->responseHeaders(), expected);
    EXPECT_EQ(operation->GetResponseHeader("X-REPLY"), "first, second");
    EXPECT_EQ(operation->GetResponseHeader("content-length"), "2");
    // A header that did not arrive gives no value, which is different from one that arrived empty.
    EXPECT_EQ(operation->GetResponseHeader("X-Absent"), std::nullopt);
}

TEST_F(HttpClientTest, GetReadsStatusHeadersAndBody) {
    auto operation = Run(HttpRequest::Get(server_.Url("/hello")));
    ASSERT_EQ(operation->result(), HttpResult::Success) << operation->error();
    EXPECT_EQ(operation->responseCode(), 200);
    EXPECT_EQ(operation->error(), "");
    EXPECT_EQ(operation->GetResponseHeader("x-greeting"), "hi");
    EXPECT_EQ(operation->GetResponseHeader("Content-Type"), "text/plain");
    EXPECT_EQ(operation->text(), "hello world");
}

// PATCH and DELETE are included because a body has to go out with them just as with POST and PUT.
TEST_F(HttpClientTest, BodyMethodsSendBinaryBodies) {
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method);
        HttpRequest request;
        request.method = method;
        request.url = server_.Url("/echo");
        request.AddHeader("Content-Type", "application/octet-stream");
        request.body = AllByteValues();
        auto operation = Run(request);
        ASSERT_EQ(operation->result(), HttpResult::Success) << operation->error();
        EXPECT_EQ(operation->GetResponseHeader("X-Method"), method);
        EXPECT_EQ(operation->GetResponseHeader("X-Content-Type"), "application/octet-stream");
        EXPECT_EQ(operation->body(), AllByteValues());
    }
}

TEST_F(HttpClientTest, PostHelperSendsTextWithItsContentType) {
    auto operation =
        Run(HttpRequest::Post(server_.Url("/echo"), R"({"score":2048})", "application/json"));
    ASSERT_EQ(operation->result(), HttpResult::Success) << operation->error();
    EXPECT_EQ(operation->GetResponseHeader("X-Content-Type"), "application/json");
    EXPECT_EQ(operation->text(), R"({"score":2048})");
}

// An error status is still a complete reply: the code and the body stay readable, and the error
// text is the status line.
TEST_F(HttpClientTest, ErrorStatusIsProtocolErrorWithCodeAndBody) {
    auto operation = Run(HttpRequest::Get(server_.Url("/missing")));
    EXPECT_EQ(operation->result(), HttpResult::ProtocolError);
    EXPECT_EQ(operation->responseCode(), 404);
    EXPECT_EQ(operation->error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(operation->text(), "no such thing");
}

// X-Hop is sent only with the 302 reply, so its absence shows that the headers of the first hop
// were dropped and not mixed with those of the final one.
TEST_F(HttpClientTest, RedirectIsFollowedAndOnlyTheFinalResponseIsKept) {
    auto followed = Run(HttpRequest::Get(server_.Url("/redirect")));
    ASSERT_EQ(followed->result(), HttpResult::Success) << followed->error();
    EXPECT_EQ(followed->responseCode(), 200);
    EXPECT_EQ(followed->text(), "hello world");
    EXPECT_EQ(followed->GetResponseHeader("X-Hop"), std::nullopt);

    HttpRequest noRedirects = HttpRequest::Get(server_.Url("/redirect"));
    // With no redirects allowed the 302 itself is the final reply. It counts as Success, not as a
    // protocol error, and keeps its own headers.
    noRedirects.redirectLimit = 0;
    auto stopped = Run(noRedirects);
    EXPECT_EQ(stopped->result(), HttpResult::Success) << stopped->error();
    EXPECT_EQ(stopped->responseCode(), 302);
    EXPECT_EQ(stopped->GetResponseHeader("X-Hop"), "first");
}

TEST_F(HttpClientTest, TimeoutEndsTheRequestAsConnectionError) {
    HttpRequest request = HttpRequest::Get(server_.Url("/slow"));
    // Well below the 5 seconds that /slow takes, so the limit ends the request first. No status
    // line has arrived by then, hence the response code 0.
    request.timeoutSeconds = 1;
    auto operation = Run(request);
    EXPECT_EQ(operation->result(), HttpResult::ConnectionError);
    EXPECT_THAT(operation->error(), StartsWith("Request timeout ("));
    EXPECT_EQ(operation->responseCode(), 0);
}

TEST_F(HttpClientTest, ResponseLargerThanTheLimitIsDataProcessingError) {
    HttpRequest request = HttpRequest::Get(server_.Url("/big"));
    // The reply has 100000 bytes, so the limit is passed part way through the body even though the
    // status is 200.
    request.maxResponseBytes = 1000;
    auto operation = Run(request);
    EXPECT_EQ(operation->result(), HttpResult::DataProcessingError);
    EXPECT_THAT(operation->error(), HasSubstr("larger than 1000 bytes"));

    request.maxResponseBytes = 100000;  // exactly the size is fine
    EXPECT_EQ(Run(request)->result(), HttpResult::Success);
}

TEST(HttpClientConnectTest, RefusedConnectionIsConnectionErrorWithText) {
    // Keeps the port bound for the whole test, so no other process can start listening on it.
    test::ClosedPort closed;
    HttpClient client;
    auto operation =
        client.Send(HttpRequest::Get("http://127.0.0.1:" + std::to_string(closed.port()) + "/"));
    WaitFor(client, *operation);
    EXPECT_EQ(operation->result(), HttpResult::ConnectionError);
    EXPECT_THAT(operation->error(), StartsWith("Cannot connect to destination host ("));
    EXPECT_THAT(operation->error(), HasSubstr(std::to_string(closed.port())));
    EXPECT_EQ(operation->responseCode(), 0);
}

// Covers requests that are turned down before any connection. They still end like the others: Send
// returns an operation, and the error and the callback come from a later Poll, so callers need
// only one way to handle failure.
TEST(HttpClientConnectTest, RequestsThatCannotStartFailOnTheNextPoll) {
    struct Case {
        const char* name;
        HttpRequest request;
        const char* errorStart;
    };
    // The address is well formed, so the header is the only thing wrong with the request. A header
    // that slipped through would lead to a connection error with another text and fail the case.
    auto withHeader = [](std::string name, std::string value) {
        HttpRequest request = HttpRequest::Get("http://127.0.0.1:1/");
        request.AddHeader(std::move(name), std::move(value));
        return request;
    };
    HttpRequest badMethod = HttpRequest::Get("http://127.0.0.1:1/");
    badMethod.method = "GE T";
    // The value with a line break matters most: sent as it is, "a\r\nX-Evil: 1" would become two
    // header lines.
    const Case cases[] = {
        {"header name with space", withHeader("Bad Name", "x"), "Invalid request header name"},
        {"empty header name", withHeader("", "x"), "Invalid request header name"},
        {"header injection", withHeader("X-Ok", "a\r\nX-Evil: 1"), "Invalid value of request"},
        {"method with space", badMethod, "Invalid request method"},
        {"other scheme", HttpRequest::Get("ftp://127.0.0.1/file"), "Unsupported protocol"},
        {"empty url", HttpRequest::Get(""), "Malformed URL"},
    };
    HttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        auto operation = client.Send(c.request, [&](HttpOperation&) { ++calls; });
        EXPECT_EQ(calls, 0);  // never from inside Send
        WaitFor(client, *operation);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(operation->result(), HttpResult::ConnectionError);
        EXPECT_THAT(operation->error(), StartsWith(c.errorStart));
        EXPECT_FALSE(operation->error().empty());
    }
}

// The flag is true only while Poll is on the stack, so a callback from Send or from another place
// fails the check. The operation must already be done, with its body readable, when the callback
// sees it.
TEST_F(HttpClientTest, CompletionCallbackRunsOnceInsidePoll) {
    int calls = 0;
    bool sawDone = false;
    bool insidePoll = false;
    auto operation =
        client_.Send(HttpRequest::Get(server_.Url("/hello")), [&](HttpOperation& done) {
            ++calls;
            sawDone = done.isDone() && done.text() == "hello world";
            EXPECT_TRUE(insidePoll);
        });
    // Bounded to 5000 rounds of at least 2 ms, so a lost callback fails the test after some 10
    // seconds instead of hanging it.
    for (int i = 0; i < 5000 && calls == 0; ++i) {
        insidePoll = true;
        client_.Poll();
        insidePoll = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // More polls after completion show that the callback is not repeated.
    for (int i = 0; i < 5; ++i)
        client_.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sawDone);
    EXPECT_EQ(client_.activeCount(), 0u);
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    std::shared_ptr<HttpOperation> second;
    auto first = client_.Send(HttpRequest::Get(server_.Url("/item/1")), [&](HttpOperation&) {
        second = client_.Send(HttpRequest::Get(server_.Url("/item/2")));
    });
    // The second request is created while WaitAll is already running, so the wait has to include
    // requests added by callbacks and not just those present at its start.
    ASSERT_TRUE(client_.WaitAll(20));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), "item 1");
    EXPECT_EQ(second->text(), "item 2");
}

// Abort changes the operation at once, but its callback waits for the next Poll, so a caller of
// Abort is not re-entered by its own callback.
TEST_F(HttpClientTest, AbortEndsTheRequestAtOnceAndCallsBackOnTheNextPoll) {
    int calls = 0;
    auto operation =
        client_.Send(HttpRequest::Get(server_.Url("/slow")), [&](HttpOperation&) { ++calls; });
    // About 100 ms of polling gets the request under way, so the abort hits a running transfer and
    // not one still queued.
    for (int i = 0; i < 20; ++i) {
        client_.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(operation->isDone());
    operation->Abort();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->result(), HttpResult::ConnectionError);
    EXPECT_EQ(operation->error(), "Request aborted");
    EXPECT_EQ(calls, 0);
    client_.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client_.activeCount(), 0u);
    operation->Abort();  // no effect once done
    client_.Poll();
    EXPECT_EQ(calls, 1);

    // A request aborted before it started never reaches the server.
    auto unstarted = client_.Send(HttpRequest::Get(server_.Url("/slow")));
    unstarted->Abort();
    client_.Poll();
    EXPECT_EQ(unstarted->error(), "Request aborted");
    EXPECT_EQ(client_.activeCount(), 0u);
}

// Both operations outlive the client through the pointers held here, and must read as aborted
// rather than stay unfinished forever.
TEST_F(HttpClientTest, DestroyedClientDropsUnfinishedRequestsWithoutCallbacks) {
    int calls = 0;
    std::shared_ptr<HttpOperation> running, queued;
    {
        HttpClient client;
        running =
            client.Send(HttpRequest::Get(server_.Url("/slow")), [&](HttpOperation&) { ++calls; });
        // Starts the first request only; the second is sent afterwards and never polled, so the
        // client is destroyed with one request started and one still queued.
        client.Poll();
        // A callback that owns its operation must not leak it (ASan checks).
        auto owner = std::make_shared<std::shared_ptr<HttpOperation>>();
        queued = client.Send(HttpRequest::Get(server_.Url("/slow")),
                             [&calls, owner](HttpOperation&) { ++calls; });
        *owner = queued;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(running->error(), "Request aborted");
    EXPECT_EQ(queued->error(), "Request aborted");
}

// A callback that closes its own client (a game shutting down on a reply): the Poll on the
// stack goes on safely (ASan checks), the other request ends without its callback, and
// the client serves new requests.
TEST_F(HttpClientTest, CloseAllFromACallbackEndsTheOthersAndKeepsTheClientUsable) {
    int slowCalls = 0;
    // Sent first and held by the server, so it is still unfinished when the quick reply closes
    // everything.
    auto slow =
        client_.Send(HttpRequest::Get(server_.Url("/slow")), [&](HttpOperation&) { ++slowCalls; });
    auto quick = client_.Send(HttpRequest::Get(server_.Url("/hello")),
                              [&](HttpOperation&) { client_.CloseAll(); });
    for (int i = 0; i < 5000 && !quick->isDone(); ++i) {
        client_.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The operation whose callback calls CloseAll has already finished, so it keeps its own result
    // and is not marked as aborted.
    ASSERT_EQ(quick->result(), HttpResult::Success) << quick->error();
    EXPECT_EQ(slow->error(), "Request aborted");
    // Unlike after Abort, a further Poll must not deliver the callback of a request ended by
    // CloseAll.
    client_.Poll();
    EXPECT_EQ(slowCalls, 0);
    EXPECT_EQ(client_.activeCount(), 0u);
    EXPECT_EQ(Run(HttpRequest::Get(server_.Url("/hello")))->text(), "hello world");
}

TEST_F(HttpClientTest, SequentialRequestsReuseTheConnection) {
    auto first = Run(HttpRequest::Get(server_.Url("/port")));
    auto second = Run(HttpRequest::Get(server_.Url("/port")));
    ASSERT_EQ(first->result(), HttpResult::Success) << first->error();
    ASSERT_EQ(second->result(), HttpResult::Success) << second->error();
    EXPECT_EQ(first->text(), second->text());  // same client port = same connection
}

TEST_F(HttpClientTest, FiftyConcurrentRequestsAllComplete) {
    std::vector<std::shared_ptr<HttpOperation>> operations;
    int callbacks = 0;
    for (int i = 0; i < 50; ++i) {
        operations.push_back(
            client_.Send(HttpRequest::Get(server_.Url("/item/" + std::to_string(i))),
                         [&](HttpOperation&) { ++callbacks; }));
    }
    // Nothing has been polled yet, so the count includes requests that are waiting to start.
    EXPECT_EQ(client_.activeCount(), 50u);
    ASSERT_TRUE(client_.WaitAll(60));
    EXPECT_EQ(callbacks, 50);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(operations[i]->result(), HttpResult::Success) << operations[i]->error();
        // Each reply names its own item, so replies handed to the wrong operation would show here
        // even if all 50 succeeded.
        EXPECT_EQ(operations[i]->text(), "item " + std::to_string(i));
    }
}

TEST(HttpClientMainTest, MainIsOneSharedClient) {
    EXPECT_EQ(&HttpClient::Main(), &HttpClient::Main());
    // Safe to repeat in any process state, since it sends nothing and needs no server.
    HttpClient::Main().Poll();  // nothing queued: returns at once
    EXPECT_EQ(HttpClient::Main().activeCount(), 0u);
}

}  // namespace
}  // namespace engine
