/*
 * Drives the error report from a logged line to the bytes a server receives. An error logged
 * through engine::Debug has to pass the switch in the remote configuration and a minimum gap since
 * the previous error; it is then framed, queued on the shared ReportWorker and posted to a
 * development server that the fixture runs in the same process. Tests move a clock by hand, log,
 * and drain the worker before they look at what arrived. Plain sockets stand in for endpoints that
 * refuse or never answer. The body framing and the form posts of HTTPRequest are also checked
 * directly.
 */
#include "Frameworks/KozuGames/NetWork/ErrorReport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../BridgeFixture.h"
#include "DevServer/Server.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/NetWork/ByteBuffer.h"
#include "Frameworks/KozuGames/NetWork/HTTPRequest.h"
#include "Frameworks/KozuGames/NetWork/HttpReport.h"
#include "Frameworks/KozuGames/NetWork/ReportWorker.h"
#include "Frameworks/KozuGames/Utils/DeviceUtils.h"

namespace KozuGames::Net {
namespace {

using Bytes = std::vector<uint8_t>;

// Uses the steady clock, so a change of the system time during a test can't distort the measured
// span.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A loopback port that takes connections (the kernel's backlog) and never answers.
class HangingEndpoint {
  public:
    HangingEndpoint() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialised, so sin_port stays 0 and bind picks a free port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 64);
        // In and out: getsockname reads the buffer size from it and writes the address length
        // back. The call is needed to learn which port bind picked.
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        // The socket address holds the port in network byte order, the URL needs it in host order.
        port_ = ntohs(address.sin_port);
    }
    ~HangingEndpoint() { ::close(fd_); }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port nobody listens on.
std::string DeadEndpoint() {
    // The URL is built before this local is destroyed, and its destructor closes the socket. The
    // caller gets a port that was just bound and now refuses connections.
    HangingEndpoint closedAgain;
    return closedAgain.BaseUrl();
}

// Owns the server and the clock. ErrorReport, the configuration, the placeholders and the log
// switches are process-wide, so SetUp and TearDown have to bring them to a known state around each
// test.
class ErrorReportTest : public frameworks::testing::BridgeFixture {
  protected:
    // The server starts before its address is read, and the endpoint is set before DoSomething
    // runs. If Start fails, ASSERT_TRUE leaves SetUp early and gtest skips the test body but still
    // runs TearDown.
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);  // storms of long lines
        ErrorReport::Reset();
        devserver::ServerOptions options;
        options.secretKey = "00112233445566778899AABBCCDDEEFF";
        options.workerThreads = 2;
        // Tests send reports in quick succession and up to 40008 bytes long, so the server's own
        // limits must not decide a result.
        options.limits = devserver::ServerLimits::Unlimited();
        server_ = std::make_unique<devserver::Server>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        UseEndpoint(server_->BaseUrl());
        ErrorReport::DoSomething();
        // Reads clock_ at each call, so a test moves time by adding to the member. The lambda
        // captures the fixture and must not be called after it is gone.
        ErrorReport::SetClock([this] { return clock_; });
    }

    // ErrorReport is reset first, while the server it posts to still exists.
    void TearDown() override {
        ErrorReport::Reset();
        Config::GameConfigHelper::Reset();
        Config::ConfigPlaceholders::Clear();
        server_.reset();
        engine::Debug::SetConsoleEnabled(true);
    }

    // The registered text holds only the placeholder, the address comes from ConfigPlaceholders.
    // The old instance is dropped and the placeholder set before Instance() runs, so the settings
    // are built again with the new address.
    static void UseEndpoint(const std::string& backend) {
        engine::Resources::RegisterText(BuildTools::AppConfig::kResource,
                                        R"({"errorReportServer": "${backend}"})");
        BuildTools::AppConfig::ResetInstance();
        Config::ConfigPlaceholders::Set("backend", backend);
        BuildTools::AppConfig::Instance();
        engine::Debug::SetLogEnabled(true);  // the settings' start-up may switch it off
    }

    static void RemoteConfig(bool openErrorReport) {
        auto config = std::make_shared<Config::DefaultGameConfig>();
        config->openErrorReport = openErrorReport;
        Config::GameConfigHelper::SetGameConfig(config);
    }

    // Posting happens off the logging thread, so the queue is drained first; only then does an
    // empty result prove that nothing was sent. The list grows over the whole test, so callers
    // compare its size or look at its last entry.
    std::vector<devserver::ReceivedReport> Posted() {
        EXPECT_TRUE(ReportWorker::Shared().WaitIdle(10));
        return server_->ReceivedReports(ErrorReport::kPath);
    }

    // The time of day in a report changes between two readings.
    static std::string WithoutTime(std::string text) {
        // The six characters of the label stay and only the value goes: "\nTime:12:00\nX" becomes
        // "\nTime:\nX". Without a following newline, erase stops at the end of the text.
        const size_t at = text.find("\nTime:");
        if (at != std::string::npos)
            text.erase(at + 6, text.find('\n', at + 1) - at - 6);
        return text;
    }

    std::unique_ptr<devserver::Server> server_;
    double clock_ = 100;
};

// The short form is the report plus four zero bytes. The long form is a six-byte head, the report
// and two zero bytes, and the head ends in the total length, high byte first: 0x8004 is 32772 and
// 0x9C48 is 40008.
TEST(ReportFramingTest, ShortAndLongBodies) {
    struct Case {
        size_t reportBytes;
        size_t postedBytes;
        Bytes head;  // the long form's first six bytes
    };
    // The switch lies at the largest signed 16-bit value: 32763 + 4 = 32767 still fits the short
    // form, and one byte more takes the long one, 32764 + 8 = 32772.
    for (const Case& c : std::vector<Case>{{0, 4, {}},
                                           {100, 104, {}},
                                           {32763, 32767, {}},
                                           {32764, 32772, {0, 0, 0, 0, 0x80, 0x04}},
                                           {40000, 40008, {0, 0, 0, 0, 0x9C, 0x48}}}) {
        Bytes report(c.reportBytes);
        for (size_t i = 0; i < report.size(); ++i)
            report[i] = static_cast<uint8_t>('a' + i % 26);
        const Bytes body = HttpReport::FrameBody(report);
        ASSERT_EQ(body.size(), c.postedBytes) << c.reportBytes;
        const size_t offset = c.head.empty() ? 0 : 6;
        EXPECT_EQ(Bytes(body.begin(), body.begin() + offset), c.head) << c.reportBytes;
        EXPECT_EQ(Bytes(body.begin() + offset, body.begin() + offset + c.reportBytes), report);
        const size_t tail = c.head.empty() ? 4 : 2;
        EXPECT_EQ(Bytes(body.end() - tail, body.end()), Bytes(tail, 0)) << c.reportBytes;
    }
    ByteBuffer buffer;
    buffer.PutShort(0x1234);
    // Filled with 0xff so that the zeros expected below show that Get clears what it has no data
    // for, while it returns only the two bytes it copied.
    Bytes longer(4, 0xff);
    EXPECT_EQ(buffer.Get(longer), 2u);
    EXPECT_EQ(longer, (Bytes{0x12, 0x34, 0, 0}));
}

TEST_F(ErrorReportTest, LoggedErrorsReachTheBackendWithTheFramingsBytes) {
    RemoteConfig(true);
    // The device block alone is longer than 100 bytes: the short form's exact bytes come
    // from the poster the error report uses, then logged errors of both forms.
    Bytes hundred(100);
    // Starts with a zero byte and goes past the ASCII range, so a post that treated the body as
    // text would show up.
    for (size_t i = 0; i < hundred.size(); ++i)
        hundred[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(HttpReport().HttpPost(server_->BaseUrl() + ErrorReport::kPath, hundred, 5000));
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0].body, std::string(hundred.begin(), hundred.end()) + std::string(4, '\0'));

    // Length of a report with an empty condition. Filling the condition up to the wanted size
    // relies on the rest of the block keeping its length, which the size assertion below confirms.
    const size_t overhead = ErrorReport::ReportText("", "").size();
    for (size_t reportBytes : {size_t{300}, size_t{40000}}) {
        // Moves past the rate rule, or the second error would be dropped.
        clock_ += 1;
        const std::string condition(reportBytes - overhead, 'e');
        engine::Debug::LogError(condition);
        const auto posted = Posted();
        ASSERT_FALSE(posted.empty());
        const std::string& body = posted.back().body;
        const std::string expected = ErrorReport::ReportText(condition, "");
        ASSERT_EQ(expected.size(), reportBytes);
        if (reportBytes == 300) {
            ASSERT_EQ(body.size(), 304u);
            EXPECT_EQ(WithoutTime(body.substr(0, 300)), WithoutTime(expected));
            EXPECT_EQ(body.substr(300), std::string(4, '\0'));
        } else {
            ASSERT_EQ(body.size(), 40008u);
            // The explicit length is needed: the literal starts with a zero byte and would
            // otherwise make an empty string.
            EXPECT_EQ(body.substr(0, 6), std::string("\0\0\0\0\x9C\x48", 6));
            EXPECT_EQ(WithoutTime(body.substr(6, 40000)), WithoutTime(expected));
            EXPECT_EQ(body.substr(40006), std::string(2, '\0'));
        }
    }
    const auto posted = Posted();
    // The direct post, the 300-byte report and the 40000-byte report, in that order, so index 1 is
    // the short logged one.
    ASSERT_EQ(posted.size(), 3u);
    const std::string& first = posted[1].body;
    // rfind from position 0 can only match at the start, so this checks the order and the exact
    // text of the leading lines.
    EXPECT_EQ(first.rfind("APPIdentifier:" + android::SystemInfo::applicationIdentifier() +
                              "\nAppVersion:" + android::SystemInfo::applicationVersion() +
                              "\nUDID:" + Utils::DeviceUtils::getDeviceUDID() +
                              "\nIDFA:" + Utils::DeviceUtils::getDeviceIdfa() + "\nIMEI:\nTime:",
                          0),
              0u);
    EXPECT_NE(first.find("\nErrorCondition:eee"), std::string::npos);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "错误日志汇报:APPIdentifier:"));
}

TEST_F(ErrorReportTest, NothingIsPostedWithoutTheSwitchOrForWarnings) {
    struct Case {
        const char* what;
        std::optional<bool> openErrorReport;  // nullopt: no remote configuration
        engine::LogLevel level;
    };
    for (const Case& c : {Case{"no configuration", std::nullopt, engine::LogLevel::Error},
                          Case{"switch off", false, engine::LogLevel::Error},
                          Case{"a warning", true, engine::LogLevel::Warning},
                          Case{"a plain line", true, engine::LogLevel::Log}}) {
        // Takes away the configuration of the previous case, so the first case really has none.
        Config::GameConfigHelper::Reset();
        if (c.openErrorReport)
            RemoteConfig(*c.openErrorReport);
        // Keeps the rate rule from being the reason why nothing is posted.
        clock_ += 1;
        engine::Debug::Write(c.level, std::string("not for the server: ") + c.what);
        EXPECT_TRUE(Posted().empty()) << c.what;
    }
    // Errors of other threads are not the game's log notification.
    RemoteConfig(true);
    clock_ += 1;
    // Joined before the check, so the error has been logged by the time the queue is drained.
    std::thread([] { engine::Debug::LogError("from a worker"); }).join();
    EXPECT_TRUE(Posted().empty());
}

// The gap counts from the previous error, dropped or not. The first is posted at 101; the fourth
// comes at 101.15, 0.15 after that post but only 0.05 after the third, and is dropped. The one at
// 101.24 is dropped too, and 101.35 is the first with more than 0.1 of quiet before it.
TEST_F(ErrorReportTest, ErrorsCloserThanATenthOfASecondAreDropped) {
    RemoteConfig(true);
    // (clock step before the error, posted?)
    const std::vector<std::pair<double, bool>> steps = {
        {1, true},     {0.05, false}, {0.05, false}, {0.05, false},  // a stream: its first only
        {0.09, false}, {0.11, true},  {0.2, true},   {0.01, false}};
    size_t expected = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        clock_ += steps[i].first;
        engine::Debug::LogError("error " + std::to_string(i));
        expected += steps[i].second ? 1 : 0;
        const auto posted = Posted();
        ASSERT_EQ(posted.size(), expected) << "step " << i;
        if (steps[i].second) {
            EXPECT_NE(posted.back().body.find("\nErrorCondition:error " + std::to_string(i) + "\n"),
                      std::string::npos);
        }
    }
}

// A storm of errors against an endpoint that refuses or never answers: the main thread
// spends no time on the network, the queue stays bounded, and the stop waits for nothing.
TEST_F(ErrorReportTest, ADeadOrHangingEndpointCostsTheGameNothing) {
    RemoteConfig(true);
    // Lives outside the loop, so its port stays open through the second pass.
    HangingEndpoint hanging;
    for (const std::string& endpoint : {DeadEndpoint(), hanging.BaseUrl()}) {
        UseEndpoint(endpoint);
        ErrorReport::DoSomething();
        // The worker is shared and its count runs on, so only the difference says something about
        // this pass.
        const size_t droppedBefore = ReportWorker::Shared().dropped();
        double slowest = 0;
        for (int i = 0; i < 200; ++i) {
            clock_ += 0.2;  // every one passes the rate rule
            const auto start = std::chrono::steady_clock::now();
            engine::Debug::LogError("storm " + std::to_string(i));
            slowest = std::max(slowest, Seconds(start));
            // The extra one leaves room for a report that is being posted while the queue is full.
            EXPECT_LE(ReportWorker::Shared().pending(), ReportWorker::kMaxQueued + 1);
        }
        // Generous for a loaded sanitizer build; a post takes up to 5 s against a hanging end.
        EXPECT_LT(slowest, 0.5) << endpoint;
        // Refused posts fail at once, so the worker may keep up and drop nothing. Only the hanging
        // end is sure to fill the queue.
        if (endpoint == hanging.BaseUrl()) {
            EXPECT_GT(ReportWorker::Shared().dropped(), droppedBefore);
        }
        // A post against the hanging end may take 5 s, so a stop within 1 s shows that Shutdown
        // doesn't wait for it or for the queue.
        const auto stopping = std::chrono::steady_clock::now();
        ErrorReport::Shutdown();
        EXPECT_LT(Seconds(stopping), 1.0) << endpoint;
        EXPECT_EQ(ReportWorker::Shared().pending(), 0u);
    }
    EXPECT_TRUE(server_->ReceivedReports(ErrorReport::kPath).empty());
}

// The responses are read right after the third Start with no wait in between, so each request must
// have called back by the time its Start returns.
TEST_F(ErrorReportTest, HTTPRequestPostsFormsAndReportsFailures) {
    std::vector<HTTPResponse> responses;
    auto keep = [&](const HTTPResponse& response) { responses.push_back(response); };
    HTTPRequest form(server_->BaseUrl() + ErrorReport::kPath, "post", 5000, keep);
    form.AddPostData("a", "1 2&3");
    form.AddPostData("b", "é");
    form.Start();
    HTTPRequest missing(server_->BaseUrl() + "/nothing/here", "POST", 5000, keep);
    missing.Start();
    HTTPRequest dead(DeadEndpoint() + ErrorReport::kPath, "POST", 5000, keep);
    dead.Start();

    ASSERT_EQ(responses.size(), 3u);
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(responses[0].statusCode, 200);
    EXPECT_EQ(std::string(responses[0].responseBytes.begin(), responses[0].responseBytes.end()),
              "ok");
    // Names and values are percent-encoded as UTF-8 while the separators stay plain: the space
    // becomes %20, the ampersand in the value %26, and é its two bytes %C3%A9.
    EXPECT_EQ(server_->ReceivedReports(ErrorReport::kPath).at(0).body, "a=1%202%263&b=%C3%A9");
    // An unknown path and a refused connection end alike: the error status with a text, not the
    // server's own status code.
    for (size_t failed : {1, 2}) {
        EXPECT_EQ(responses[failed].statusCode, HTTPRequest::ERR_EXCEPTION);
        EXPECT_FALSE(responses[failed].error.empty());
    }
}

}  // namespace
}  // namespace KozuGames::Net
