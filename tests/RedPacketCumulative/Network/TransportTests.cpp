// The send routine against small local servers: the request it builds, the headers on the
// wire, and the path each odd or failed reply takes.
#include <gtest/gtest.h>

#include <httplib.h>
#include <openssl/x509_vfy.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../../Engine/Net/TestServers.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Net/CertificateCheck.h"
#include "RecordingServer.h"
#include "RedPacketCumulative/Melon/CGMassage/CGGameProcess.h"
#include "RedPacketCumulative/Melon/CGMassage/CGWakeUp.h"
#include "RedPacketCumulative/Melon/GCMessage/GCGameProcess.h"
#include "RedPacketCumulative/Melon/GCMessage/GCWakeUp.h"
#include "RedPacketCumulative/Network/CGBase.h"
#include "RedPacketCumulative/Network/NetworkMonoObj.h"
#include "RedPacketCumulative/Network/RedPacketMyLangUtil.h"
#include "TransportFixture.h"

namespace redpacket::test {
namespace {

using RedPacketCumulative::CGBase;
using RedPacketCumulative::CGGameProcess;
using RedPacketCumulative::CGWakeUp;
using RedPacketCumulative::GCGameProcess;
using RedPacketCumulative::GCWakeUp;
using RedPacketCumulative::NetworkManager;
using RedPacketCumulative::TypedHandler;

// With the address test on, a request must show all six names in this order; with it off, only the
// first four.
const std::vector<std::string> kTransportHeaders = {"gamePackage", "deviceudid", "apiver",
                                                    "timestamp",   "X-Real-IP",  "X-Forwarded-For"};

// SendWakeUp covers the tests that need just the course of one request. Tests that register
// several global handlers or use another host drive the transport themselves.
class TransportTest : public TransportFixture {
  protected:
    // What one request went through.
    struct Outcome {
        std::vector<std::string> events;  // "handler", "global error", "own error" in order
        // Stays empty when no handler ran, which separates a missing reply from one with default
        // values.
        std::optional<GCWakeUp> reply;
    };

    // Sends a wake-up with a handler and an error action that record into `outcome`, then
    // runs frames until its routine ended and the queue is empty.
    void SendWakeUp(Outcome& outcome, int timeoutMs = 5000) {
        // Global handlers add up, and an earlier one still refers to the Outcome of its own call.
        // Without clearing, a second failing send would also write "global error" into the first
        // Outcome.
        NetworkManager::errorHandlerAction.Clear();
        NetworkManager::AddErrorHandlerAction(
            NetworkManager::ErrorHandler([&outcome](CGBase& failed) {
                EXPECT_EQ(failed.path, "/d/wake_up");
                outcome.events.push_back("global error");
            }));
        // `outcome` is captured by reference in callbacks that stay registered after this call, so
        // it must outlive every send that could still reach them.
        std::make_shared<CGWakeUp>()
            ->SendMessage(timeoutMs)
            .AddMessageEvent(TypedHandler<GCWakeUp>([&outcome](GCWakeUp& reply) {
                outcome.events.push_back("handler");
                outcome.reply = reply;
            }))
            .AddErrorAction([&outcome] { outcome.events.push_back("own error"); });
        // A failed ASSERT leaves only this helper; the calling test goes on with whatever was
        // recorded.
        ASSERT_TRUE(TickUntil([this] { return SendsFinished(); }));
        // The pump takes what was queued in the frames after.
        for (int frame = 0; frame < 3; ++frame)
            Tick();
        // One reply needs one frame of the pump, so after three frames nothing may be left over.
        EXPECT_FALSE(NetworkManager::HasBufferedMessage());
    }
};

TEST_F(TransportTest, BuildsThePostWithSealedBodyHeadersTimeoutAndCertificateCheck) {
    auto* ledger = StartLedger("https://reward.example");
    CGWakeUp request;
    request.userID = 42;
    request.time = 1767225600123;
    const std::string json = request.ToJson();
    EXPECT_EQ(json, R"({"userID":42,"time":1767225600123})");

    engine::HttpRequest http =
        NetworkManager::CreateRequest(request, "https://reward.example//d/wake_up", json, 5000);
    EXPECT_EQ(http.method, "POST");
    EXPECT_EQ(http.url, "https://reward.example//d/wake_up");
    ASSERT_EQ(http.headers.size(), 4u);
    EXPECT_EQ(http.headers[0], (engine::HttpHeader{"gamePackage", ledger->GetFakerPackName()}));
    EXPECT_EQ(http.headers[1],
              (engine::HttpHeader{"deviceudid", KozuGames::Utils::GameUtils::GetUDID()}));
    EXPECT_EQ(http.headers[2], (engine::HttpHeader{"apiver", "2.0"}));
    EXPECT_EQ(http.headers[3], (engine::HttpHeader{"timestamp", "1767225600123"}));
    EXPECT_EQ(http.timeoutSeconds, 5);

    // The body is the Base64 text mixed with key + timestamp (45 characters), one byte each;
    // character 45 is mixed with key character 0 again.
    const std::string base64 = RedPacketCumulative::MessageSeal::Base64Encode(json);
    const std::string mixKey = std::string(kKey) + "1767225600123";
    ASSERT_EQ(mixKey.size(), 45u);
    const std::string body(http.body.begin(), http.body.end());
    ASSERT_EQ(body.size(), base64.size());
    ASSERT_GT(body.size(), 45u);
    EXPECT_EQ(body[45], static_cast<char>(base64[45] ^ mixKey[0]));
    EXPECT_EQ(body, RedPacketCumulative::RedPacketMyLangUtil::Encrypt(base64, mixKey));

    // Only an unknown revocation status is tolerated.
    ASSERT_TRUE(http.certificateCheck);
    EXPECT_TRUE(http.certificateCheck({{X509_V_ERR_UNABLE_TO_GET_CRL, 0, "no CRL", ""}}));
    EXPECT_FALSE(http.certificateCheck(
        {{X509_V_ERR_UNABLE_TO_GET_CRL, 0, "", ""}, {X509_V_ERR_CERT_HAS_EXPIRED, 0, "", ""}}));
    EXPECT_FALSE(http.certificateCheck({}));

    for (auto [timeoutMs, seconds] :
         std::vector<std::pair<int, int>>{{5000, 5},
                                          {1000, 1},
                                          {999, engine::HttpLimits::kTimeoutSeconds},
                                          {12345, 12},
                                          {0, engine::HttpLimits::kTimeoutSeconds},
                                          {-2000, engine::HttpLimits::kTimeoutSeconds}}) {
        EXPECT_EQ(NetworkManager::CreateRequest(request, http.url, json, timeoutMs).timeoutSeconds,
                  seconds)
            << timeoutMs;
    }
}

TEST_F(TransportTest, AddressTestHeadersFollowTheSwitch) {
    // The test looks only at the requests, so a plain 500 will do and no reply has to be sealed.
    RecordingServer server([](const RecordedRequest&) { return CannedResponse{500, {}, ""}; });
    StartLedger(server.BaseUrl());

    NetworkManager::SetIpTest(true, "203.0.113.7");
    Outcome on;
    SendWakeUp(on);
    // The address is passed again with the switch off, which shows that the switch decides and not
    // whether an address is set.
    NetworkManager::SetIpTest(false, "203.0.113.7");
    Outcome off;
    SendWakeUp(off);

    std::vector<RecordedRequest> requests = server.Requests();
    // Fatal, because both entries are indexed below: the first was sent with the switch on, the
    // second with it off.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].OrderOf(kTransportHeaders), kTransportHeaders);
    EXPECT_EQ(*requests[0].Header("X-Real-IP"), "203.0.113.7");
    EXPECT_EQ(*requests[0].Header("X-Forwarded-For"), "203.0.113.7");
    EXPECT_EQ(requests[1].OrderOf(kTransportHeaders),
              (std::vector<std::string>{"gamePackage", "deviceudid", "apiver", "timestamp"}));
    EXPECT_EQ(requests[1].target, "//d/wake_up");
    EXPECT_EQ(requests[1].method, "POST");
}

// The callback is asked once per send. True costs that send one frame; it does not hold it until
// the network opens again.
TEST_F(TransportTest, ClosedNetworkHoldsTheSendBackOneFrame) {
    RecordingServer server([](const RecordedRequest&) { return CannedResponse{500, {}, ""}; });
    auto* ledger = StartLedger(server.BaseUrl());
    int asked = 0;
    // The callback keeps answering true, so a send that waited for false would never leave.
    NetworkManager::Init(ledger, [&asked] {
        ++asked;
        return true;
    });

    engine::LogCapture log;
    std::make_shared<CGWakeUp>()->SendMessage(5000);
    // Already 1 before any Tick: SendMessage itself runs the routine up to its first wait.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(log.Contains("Network Send===="));
    Tick();
    // The log line names the reply class, not the request class CGWakeUp.
    EXPECT_TRUE(log.Contains("Network Send====RedPacketCumulative.GCWakeUp"));
    ASSERT_TRUE(TickUntil([&] { return SendsFinished(); }));
    // Still 1, so the routine did not ask again after the held frame.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(server.Requests().size(), 1u);

    // An open network sends in the same frame.
    NetworkManager::Init(ledger, [] { return false; });
    // The first send's line is still in the capture and would satisfy the next check by itself.
    log.Clear();
    std::make_shared<CGWakeUp>()->SendMessage(5000);
    // No Tick lies between the send and this check, so the line must have been written inside
    // SendMessage.
    EXPECT_TRUE(log.Contains("Network Send===="));
}

// Reply servers for the odd cases: each answers every path the same way.
struct OddReply {
    const char* name;
    // Called for each POST while the request is handled, so whatever it captures must outlive the
    // server.
    std::function<void(httplib::Response&)> answer;
    std::vector<std::string> events;  // what the request goes through
    // Each entry must appear at its level as part of some line; further log lines are not checked.
    std::vector<std::pair<engine::LogLevel, std::string>> logs;
    // Compared both ways: the completion line must be present when true and absent when false.
    bool formUploadComplete;
};

TEST_F(TransportTest, OddRepliesTakeTheirPaths) {
    const std::string ts = "1767225600500";
    const std::vector<OddReply> cases = {
        {"sealed reply",
         [&](httplib::Response& r) {
             r.set_header("servertimestamp", ts);
             // Sealed with the timestamp sent in the header, since the receiver builds the key
             // from that header; differing values would not unseal.
             r.set_content(Seal(R"({"offlineDurationTime":5})", ts), "application/octet-stream");
         },
         {"handler"},
         {},
         true},
        {"no servertimestamp: the key alone unseals",
         [&](httplib::Response& r) {
             // Sealing with an empty timestamp leaves the key alone as mix key, matching what the
             // receiver uses without the header. The missing header is logged as an error, yet the
             // handler still runs.
             r.set_content(Seal(R"({"offlineDurationTime":5})", ""), "application/octet-stream");
         },
         {"handler"},
         {{engine::LogLevel::Error, "servertimestamp = null"}},
         true},
        {"empty body",
         [&](httplib::Response& r) {
             // An empty body counts as a completed send: no handler, no error callback and nothing
             // queued.
             r.set_header("servertimestamp", ts);
             r.set_content("", "application/octet-stream");
         },
         {},
         {},
         true},
        {"body that does not unseal",
         [&](httplib::Response& r) {
             r.set_header("servertimestamp", ts);
             // A body that cannot be unsealed is only logged. The error callbacks stay silent, so
             // a caller waiting for one of them learns nothing.
             r.set_content("plain text, not sealed", "text/plain");
         },
         {},
         {{engine::LogLevel::Error, "MessageDecode failed"}},
         false},
        {"HTTP error status",
         [&](httplib::Response& r) {
             // An error status does reach both error callbacks, and the body "busy" is not
             // decoded.
             r.status = 503;
             r.set_content("busy", "text/plain");
         },
         {"global error", "own error"},
         {{engine::LogLevel::Error, "503"}},
         false},
    };
    for (const OddReply& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server per case, declared inside the loop, so it stops before the next case
        // starts.
        engine::test::LoopbackServer server(std::make_unique<httplib::Server>());
        server.server().Post(".*", [&c](const httplib::Request&, httplib::Response& response) {
            c.answer(response);
        });
        server.Start();
        // Removes the previous case's handlers, buffer and host before the ledger is pointed at
        // the new port.
        ResetTransport();
        StartLedger(server.Url(""));

        engine::LogCapture log;
        Outcome outcome;
        SendWakeUp(outcome);
        // Has to come before the end of this pass, where the server is destroyed.
        CloseConnectionTo(server.Url(""));
        EXPECT_EQ(outcome.events, c.events);
        for (const auto& [level, text] : c.logs)
            EXPECT_TRUE(log.Contains(level, text)) << text;
        EXPECT_EQ(log.Contains("Form upload complete!"), c.formUploadComplete);
        // Only the two cases that reach the handler have a reply; both sealed the value 5.
        if (outcome.reply) {
            EXPECT_EQ(outcome.reply->offlineDurationTime, 5);
        }
    }
}

TEST_F(TransportTest, ServerDownAndTimeOutRunBothErrorCallbacks) {
    {
        // Nothing accepts connections on this port, so the send fails while connecting, before any
        // reply exists.
        engine::test::ClosedPort closed;
        StartLedger("http://127.0.0.1:" + std::to_string(closed.port()));
        engine::LogCapture log;
        Outcome outcome;
        SendWakeUp(outcome);
        EXPECT_EQ(outcome.events, (std::vector<std::string>{"global error", "own error"}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot connect to destination host"));
    }
    {
        ResetTransport();
        engine::test::LoopbackServer slow(std::make_unique<httplib::Server>());
        slow.server().Post(".*", [](const httplib::Request&, httplib::Response& response) {
            // The answer takes 2000 ms while the request below allows 1000 ms, so the client gives
            // up about a second earlier.
            std::this_thread::sleep_for(std::chrono::milliseconds(2000));
            response.set_content("late", "text/plain");
        });
        slow.Start();
        StartLedger(slow.Url(""));
        engine::LogCapture log;
        Outcome outcome;
        SendWakeUp(outcome, 1000);
        EXPECT_EQ(outcome.events, (std::vector<std::string>{"global error", "own error"}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Request timeout"));
    }
}

TEST_F(TransportTest, EveryGlobalErrorHandlerRunsBeforeTheRequestsOwnAction) {
    engine::test::ClosedPort closed;
    StartLedger("http://127.0.0.1:" + std::to_string(closed.port()));
    std::vector<std::string> events;
    // Registered by hand, because SendWakeUp clears the global handlers and adds just one.
    NetworkManager::AddErrorHandlerAction(
        NetworkManager::ErrorHandler([&events](CGBase&) { events.push_back("first"); }));
    NetworkManager::AddErrorHandlerAction(
        NetworkManager::ErrorHandler([&events](CGBase&) { events.push_back("second"); }));
    auto request = std::make_shared<CGGameProcess>(2);
    // Global handlers add up, but a request has room for one error action: the second call
    // replaces the first, so "replaced" must not appear.
    request->SendMessage(5000)
        .AddErrorAction([&events] { events.push_back("replaced"); })
        .AddErrorAction([&events] { events.push_back("own"); });
    ASSERT_TRUE(TickUntil([&] { return SendsFinished(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "own"}));
    // The request's handler stays registered after a failure.
    request->AddMessageEvent(TypedHandler<GCGameProcess>([](GCGameProcess&) {}));
    // The entry is found under the reply's class name with its namespace. at() throws when the
    // name is missing, so that fails the test as well as an empty handler does.
    EXPECT_TRUE(RedPacketCumulative::RedEnvelopeManager::Instance()->messagesEventDic.at(
        "RedPacketCumulative.GCGameProcess"));
}

TEST_F(TransportTest, RequestsNeedAHostAndSharedOwnership) {
    engine::LogCapture log;
    // No transport yet: nothing is sent and the failure is logged.
    std::make_shared<CGWakeUp>()->SendMessage(5000);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no host"));

    StartLedger("http://127.0.0.1:9");
    // A host exists now, so ownership is the only obstacle: an object on the stack has no
    // shared_ptr that could keep it alive over the following frames.
    CGWakeUp onStack;
    onStack.SendMessage(5000);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "std::make_shared"));
    // Counts the routines of the whole scene, so neither of the two sends left one running.
    EXPECT_EQ(scene_->routines().RunningCount(), 0u);
}

TEST_F(TransportTest, RepliesThatAreNotTextKeepTheirBase64Form) {
    StartLedger("http://127.0.0.1:9");
    const std::string ts = "1767225600777";
    // The bytes FF FE are not valid UTF-8, so the Base64 text is returned: their bits split into
    // 63, 63 and 56, which are '/', '/' and '4', plus one '=' as padding.
    auto text = NetworkManager::MessageDecode(Seal("\xff\xfe", ts), ts);
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), "//4=");
    // Characters of several bytes are valid text and come back decoded, so the test is for UTF-8
    // and not for plain ASCII.
    auto json = NetworkManager::MessageDecode(Seal(R"({"a":"é中"})", ts), ts);
    ASSERT_TRUE(json);
    EXPECT_EQ(std::string(json->begin(), json->end()), R"({"a":"é中"})");
    engine::LogCapture log;
    // Unmixing "////" with the key's first characters 0011 gives the bytes 1F 1F 1E 1E. None is a
    // Base64 character, so the result is empty.
    EXPECT_FALSE(NetworkManager::MessageDecode("////", ts));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MessageDecode failed"));
    // The error text must not give away the message key.
    EXPECT_FALSE(log.Contains(kKey));
}

TEST_F(TransportTest, WithoutAHostTheTransportMakesItsOwn) {
    RecordingServer server([](const RecordedRequest&) { return CannedResponse{500, {}, ""}; });
    // The address is set directly because StartLedger would also make the ledger the host, and
    // this test needs none.
    RedPacketCumulative::RedEnvelopeManager::Instance()->url = server.BaseUrl();
    NetworkManager::Init();
    engine::GameObject* object = engine::GameObject::FindByName("NetworkMonoObj");
    // Fatal, as the pointer is used next; the same holds for the component below.
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->persistent());
    auto* host = object->GetComponent<RedPacketCumulative::NetworkMonoObj>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(NetworkManager::networkHost.get(), host);
    std::make_shared<CGWakeUp>()->SendMessage(5000);
    // The routine runs on the new host, not on the ledger. SendsFinished counts only the ledger's
    // routines and would report the end at once, so the wait below counts the host's.
    EXPECT_EQ(scene_->routines().RunningCount(host), 1u);
    ASSERT_TRUE(TickUntil([&] { return scene_->routines().RunningCount(host) == 0; }));
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace redpacket::test
