// The cash layer through the real start-up: the game in this process against a local reward
// server whose configuration document, attribution verdict and clock each test chooses.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "App/GameApp.h"
#include "DevServer/Server.h"
#include "Engine/Net/HttpClient.h"
#include "ForkedGame.h"
#include "RedPacketCumulative/Network/MessageKey.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ConfigEdit = std::function<void(json& config)>;

constexpr const char* kNetworkFailedTip = "Tips: Network error. Please try again later.";

// What one run left: its last dump, and the reward requests it sent, in order.
struct GameRun {
    int exitCode = -1;
    json dump;
    std::vector<std::string> sent;
    bool Logged(const std::string& text) const {
        for (const auto& line : dump["log"])
            if (line["text"].get<std::string>() == text)
                return true;
        return false;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& line : dump["log"])
            n += line["text"].get<std::string>() == text;
        return n;
    }
};

// Stands between the game and the reward server: forwards everything, except that each
// reward request ("/d/...") may be answered otherwise, as `fault` says for that request.
class FaultyLink {
  public:
    enum class Fault { None, Refuse, Slow, Garbage };
    using Policy = std::function<Fault(const std::string& path, int index)>;

    explicit FaultyLink(int upstreamPort) : upstream_("127.0.0.1", upstreamPort) {
        upstream_.set_read_timeout(10, 0);
        auto forward = [this](const httplib::Request& request, httplib::Response& response) {
            Fault fault = Fault::None;
            // The game writes its paths after a slash of its own: "//d/login".
            if (request.path.find("/d/") != std::string::npos) {
                const int index = requests_++;
                std::lock_guard lock(policyLock_);
                if (policy_)
                    fault = policy_(request.path, index);
            }
            if (fault == Fault::Refuse) {
                response.status = 503;
                return;
            }
            if (fault == Fault::Garbage) {
                response.set_header("servertimestamp", "1");
                response.set_content("\x01not a sealed reply", "application/octet-stream");
                return;
            }
            if (fault == Fault::Slow)
                std::this_thread::sleep_for(std::chrono::seconds(2));
            httplib::Headers headers;
            for (const auto& [name, value] : request.headers) {
                if (name != "Host" && name != "Content-Length" && name != "Connection")
                    headers.emplace(name, value);
            }
            auto result = request.method == "GET"
                              ? upstream_.Get(request.target.c_str(), headers)
                              : upstream_.Post(request.target.c_str(), headers, request.body,
                                               request.get_header_value("Content-Type").c_str());
            if (!result) {
                response.status = 502;
                return;
            }
            response.status = result->status;
            for (const auto& [name, value] : result->headers) {
                if (name == "servertimestamp")
                    response.set_header(name.c_str(), value);
            }
            response.set_content(result->body, result->get_header_value("Content-Type").c_str());
        };
        front_.Get(".*", forward);
        front_.Post(".*", forward);
        port_ = front_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { front_.listen_after_bind(); });
        while (!front_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FaultyLink() {
        front_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void SetPolicy(Policy policy) {
        std::lock_guard lock(policyLock_);
        policy_ = std::move(policy);
        requests_ = 0;
    }

  private:
    httplib::Client upstream_;
    httplib::Server front_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::mutex policyLock_;
    Policy policy_;
};

class CashLayerTest : public ::testing::Test {
  protected:
    CashLayerTest()
        : dir(fs::temp_directory_path() / ("number-cash-layer-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "Configs" / "GameConfig");
    }
    ~CashLayerTest() override {
        link.reset();
        server.reset();
        fs::remove_all(dir);
    }

    // A reward server serving the packaged configuration with `edit` applied to each entry.
    void StartServer(const ConfigEdit& edit = {}, const std::string& network = "Local Campaign") {
        std::ifstream in(fs::path(NUMBER_ASSETS_DIR) / "Configs" / "GameConfig" /
                         "GameConfig.json");
        json document = json::parse(in);
        for (json& config : document["configs"]) {
            if (edit)
                edit(config);
        }
        std::ofstream(dir / "assets" / "Configs" / "GameConfig" / "GameConfig.json")
            << document.dump();
        devserver::ServerOptions options;
        options.dataDir = (dir / "server").string();
        options.assetsDir = (dir / "assets").string();
        std::string error;
        options.secretKey =
            RedPacketCumulative::MessageKey::Read(NUMBER_ASSETS_DIR, &error).value_or("");
        ASSERT_FALSE(options.secretKey.empty()) << error;
        options.attributionNetwork = network;
        options.port = port;
        options.seed = 5;
        options.limits.mergeIntervalMs = 0;  // autoplay merges faster than a player
        options.clockMs = [this] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() +
                   clockOffsetMs.load();
        };
        options.timestampWindowMs = 24LL * 3600 * 1000;
        link.reset();
        server = std::make_unique<devserver::Server>(options);
        ASSERT_TRUE(server->Start(&error)) << error;
        port = server->port();
        link = std::make_unique<FaultyLink>(port);
    }

    // Runs the game in this process on `url` (the test server by default). With `settle`,
    // a headless frame waits for its requests, as with the embedded backend.
    GameRun RunGame(const std::string& script, const std::function<void(Options&)>& tune = {},
                    bool settle = true) {
        std::ofstream(dir / "script.txt")
            << script << "dump " << (dir / "last.json").string() << "\n";
        Options options;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.script = (dir / "script.txt").string();
        options.seed = 2;
        options.backend = link ? link->Url() : "http://127.0.0.1:9";
        options.noAds = true;  // the app-open ad would cover the board at login
        if (tune)
            tune(options);
        options.settleSeconds = settle ? 2.0 : 0.0;
        GameRun run;
        run.exitCode = GameApp(options).Run();
        std::ifstream in(dir / "last.json");
        run.dump = json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (!run.dump.is_object())
            run.dump = json{{"log", json::array()}, {"ledger", json::object()}, {"prefs", {}}};
        const std::string prefix = "Network Send====RedPacketCumulative.";
        for (const auto& line : run.dump["log"]) {
            const std::string text = line["text"];
            if (text.rfind(prefix, 0) == 0)
                run.sent.push_back(text.substr(prefix.size()));
        }
        return run;
    }

    // The server's record of the one player: money in minor units, melon.
    void ExpectLedgerMatchesServer(const GameRun& run) {
        const devserver::LedgerTotals totals = server->Totals();
        ASSERT_EQ(totals.players, 1);
        const json& ledger = run.dump["ledger"];
        EXPECT_EQ(ledger["melon"].get<int64_t>(), totals.balanceMelon);
        EXPECT_NEAR(ledger["money"].get<double>() * 100,
                    static_cast<double>(totals.balanceMoneyMinor), 0.5);
        EXPECT_NEAR(ledger["thirdCoin"].get<double>() * 100,
                    static_cast<double>(totals.balanceThirdMinor), 0.5);
    }

    fs::path dir;
    int port = 0;
    std::atomic<int64_t> clockOffsetMs{0};
    std::unique_ptr<devserver::Server> server;
    std::unique_ptr<FaultyLink> link;
};

// --- the gate ----------------------------------------------------------------------------

TEST_F(CashLayerTest, TheGateDecidesByVerdictReferrerAndSwitches) {
    struct Case {
        const char* name;
        const char* network;  // the attribution verdict
        ConfigEdit edit;
        std::optional<std::string> referrer;
        bool live;
        int isOrganic;  // stored verdict; -1: none stored
    };
    const std::string fromCampaign = "utm_source=fb&utm_campaign=spring&utm_medium=cpc";
    const Case cases[] = {
        {"non-organic", "Local Campaign", {}, std::nullopt, true, 0},
        {"organic", "Organic", {}, std::nullopt, false, 1},
        {"organic may show", "Organic", [](json& c) { c["isOrganicCanShowRedEnvelope"] = true; },
         std::nullopt, true, 1},
        {"organic opened at once", "Organic", [](json& c) { c["isOpenOrganicRedEnvelope"] = true; },
         std::nullopt, true, 1},
        {"referrer from a campaign", "Organic", [](json& c) { c["openInstallReferrer"] = true; },
         fromCampaign, true, 1},
        {"organic referrer", "Organic", [](json& c) { c["openInstallReferrer"] = true; },
         std::string(), false, 1},
        {"referrer not waited for", "Organic",
         [](json& c) {
             c["openInstallReferrer"] = true;
             c["isOpenInstallReferrerOrganicRedEnvelope"] = true;
         },
         std::string(), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        fs::remove_all(dir / "data");
        fs::remove_all(dir / "server");
        StartServer(c.edit, c.network);
        const GameRun run = RunGame("wait 4\n", [&](Options& o) { o.referrer = c.referrer; });
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.dump["ledger"]["live"], c.live);
        EXPECT_EQ(run.dump["prefs"].value("isOrganic", -1), c.isOrganic);
        EXPECT_EQ(run.dump["prefs"].value("NewUserLoginCount", 0), 1);
        EXPECT_EQ(run.Count("+++++++++++++++++++++trackEvent:NewUserLogin, jsonParams:"), 1);
        EXPECT_EQ(server->Totals().players, c.live ? 1 : 0);
        if (!c.live) {
            EXPECT_TRUE(run.sent.empty()) << run.sent.front();
        }
    }
}

TEST_F(CashLayerTest, AReturningPlayerStartsWithNoQuestionAndTheReferrerReachesTheServer) {
    StartServer([](json& c) { c["openInstallReferrer"] = true; });
    // First run: the campaign's verdict starts the layer; the referrer's answer comes once
    // the player is known and is sent on.
    const GameRun first =
        RunGame("wait 4\n", [](Options& o) { o.referrer = "utm_source=fb&utm_campaign=x"; });
    ASSERT_TRUE(first.dump["ledger"]["live"].get<bool>());
    EXPECT_EQ(std::count(first.sent.begin(), first.sent.end(), "GCInstallReferrer"), 1);
    const int64_t id = first.dump["ledger"]["playerId"];
    // Now an organic verdict would keep a new player out: a returning one is not asked.
    server.reset();
    StartServer([](json& c) { c["openInstallReferrer"] = true; }, "Organic");
    const GameRun again = RunGame("wait 4\n");
    EXPECT_TRUE(again.dump["ledger"]["live"].get<bool>());
    EXPECT_EQ(again.dump["ledger"]["playerId"], id);
    EXPECT_EQ(again.dump["prefs"]["isOrganic"], 0);  // the first verdict, not asked again
    EXPECT_EQ(again.Count("+++++++++++++++++++++trackEvent:NewUserLogin, jsonParams:"), 0);
    // The country templates once, one login, the full templates once: the second
    // application of the configuration changed nothing.
    EXPECT_EQ(std::count(again.sent.begin(), again.sent.end(), "GCLogin"), 1);
    EXPECT_EQ(std::count(again.sent.begin(), again.sent.end(), "GCInitModel"), 2);
}

TEST_F(CashLayerTest, WithTheLayerOffNothingReachesTheRewardServer) {
    StartServer([](json& c) { c["redPacketConfig"]["isOpenRedEnvelope"] = false; });
    const GameRun run = RunGame("wait 4\n", {}, true);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.sent.empty());
    EXPECT_FALSE(run.dump["ledger"]["initialized"].get<bool>());
    EXPECT_EQ(server->Totals().players, 0);
}

// --- the ledger --------------------------------------------------------------------------

TEST_F(CashLayerTest, BalancesFollowTheServerThroughMergesAndOfflineTime) {
    StartServer([](json& c) { c["getMelonInterval"] = 20; });
    const GameRun login = RunGame("wait 4\n");
    ASSERT_TRUE(login.dump["ledger"]["live"].get<bool>());
    EXPECT_TRUE(login.dump["ledger"]["templates"].get<bool>());
    EXPECT_GT(login.dump["ledger"]["maxMergeCount"].get<int>(), 0);
    ExpectLedgerMatchesServer(login);

    // 45 counted merges: progress on each, melon on the 20th and the 40th.
    RunGame("wait 3600\n", [](Options& o) { o.autoplay = 45; });
    const GameRun played = RunGame("frames 1\n");  // what the last run stored
    const GameRun relogged = RunGame("wait 4\n");
    EXPECT_EQ(relogged.dump["ledger"]["melon"], 2 * 20);
    EXPECT_EQ(played.dump["ledger"]["melon"], relogged.dump["ledger"]["melon"]);
    EXPECT_GT(relogged.dump["ledger"]["mergeCount"].get<int>(), 0);
    EXPECT_EQ(played.dump["ledger"]["mergeCount"], relogged.dump["ledger"]["mergeCount"]);
    ExpectLedgerMatchesServer(relogged);
    EXPECT_EQ(relogged.dump["ledger"]["offlineDuringTime"], 0);

    // Ten minutes away: the next login brings the offline time collected meanwhile.
    clockOffsetMs += 10 * 60 * 1000;
    const GameRun back = RunGame("wait 4\n");
    // Plus the real seconds between the two runs (the server counts whole seconds).
    const int64_t offline = back.dump["ledger"]["offlineDuringTime"].get<int64_t>();
    EXPECT_GE(offline, 10 * 60 * 1000);
    EXPECT_LE(offline, 10 * 60 * 1000 + 5000);
    // The offline window is asked for by name; it comes with the reward windows.
    EXPECT_TRUE(back.Logged("window class missing: ActiveRewardWindow"));
    ExpectLedgerMatchesServer(back);
}

// --- faults ------------------------------------------------------------------------------

TEST_F(CashLayerTest, AServerDownAtStartLeavesThePuzzlePlayingAndTheNextRunCatchesUp) {
    const GameRun down = RunGame("wait 4\n");  // nothing listens on the backend's port
    ASSERT_EQ(down.exitCode, 0);
    EXPECT_FALSE(down.dump["ledger"]["live"].get<bool>());
    EXPECT_TRUE(down.dump["panels"].dump().find("GamePanel") != std::string::npos)
        << down.dump["panels"];
    StartServer();
    const GameRun up = RunGame("wait 4\n");
    EXPECT_TRUE(up.dump["ledger"]["live"].get<bool>());
    ExpectLedgerMatchesServer(up);
}

// A script long enough for any autoplay here, dumping as it goes: the last dump before
// the autoplay quits is what the run showed.
std::string DumpingScript(const fs::path& file) {
    std::string script;
    for (int i = 0; i < 200; ++i)
        script += "wait 0.5\ndump " + file.string() + "\n";
    return script;
}

TEST_F(CashLayerTest, FailedRequestsCostTipsNotCreditsAndTheBalancesCatchUp) {
    using Fault = FaultyLink::Fault;
    StartServer();
    ASSERT_TRUE(RunGame("wait 4\n").dump["ledger"]["live"].get<bool>());
    struct Case {
        const char* name;
        Fault fault;
        bool tips;
    };
    const Case cases[] = {{"refused", Fault::Refuse, true}, {"garbage", Fault::Garbage, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After the login, every other merge report fails.
        link->SetPolicy([&c](const std::string& path, int index) {
            return path.ends_with("/d/game/process") && index % 2 == 1 ? c.fault : Fault::None;
        });
        const GameRun run =
            RunGame(DumpingScript(dir / "last.json"), [](Options& o) { o.autoplay = 24; });
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.Count(kNetworkFailedTip) > 0, c.tips);
        link->SetPolicy({});
        const GameRun back = RunGame("wait 4\n");
        ExpectLedgerMatchesServer(back);
    }
}

TEST_F(CashLayerTest, ASlowServerNeverHoldsTheBoard) {
    StartServer();
    ASSERT_TRUE(RunGame("wait 4\n").dump["ledger"]["live"].get<bool>());
    link->SetPolicy([](const std::string& path, int) {
        return path.ends_with("/d/game/process") ? FaultyLink::Fault::Slow
                                                 : FaultyLink::Fault::None;
    });
    // No frame waits for the server here: merges go on while every answer takes 2 s. Enough
    // merges that the login (not slowed) lands while they go on, however fast frames run.
    const auto start = std::chrono::steady_clock::now();
    const GameRun run = RunGame(
        DumpingScript(dir / "last.json"), [](Options& o) { o.autoplay = 200; }, /*settle=*/false);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(took, std::chrono::seconds(15));
    link->SetPolicy({});
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the slow answers land
    const GameRun back = RunGame("wait 4\n");
    ExpectLedgerMatchesServer(back);
    EXPECT_GT(back.dump["ledger"]["mergeCount"].get<int>(), 0);
}

// A game killed while a reward is on its way: the next start shows the server's balances.
TEST_F(CashLayerTest, AKillInTheMiddleOfARewardRestartsOnTheServersBalances) {
    const std::string d = dir.string();
    std::ofstream(dir / "kill.txt") << DumpingScript(dir / "running.json");
    for (int attempt = 0; attempt < 2; ++attempt) {
        testing::ForkedGame game([&] {
            Options options;
            options.headless = true;
            options.dataDir = (dir / "data").string();
            options.script = (dir / "kill.txt").string();
            options.seed = 4;
            options.noAds = true;
            options.autoplay = 60;
            GameApp(options).Run();
            return 0;
        });
        ASSERT_TRUE(game.started());
        std::this_thread::sleep_for(std::chrono::milliseconds(1500 + 700 * attempt));
        game.Kill();
    }
    // The embedded server's records, read after the game is gone.
    std::ofstream(dir / "script.txt") << "wait 4\ndump " << d << "/after.json\n";
    Options options;
    options.headless = true;
    options.dataDir = (dir / "data").string();
    options.script = (dir / "script.txt").string();
    options.seed = 4;
    ASSERT_EQ(GameApp(options).Run(), 0);
    std::ifstream in(dir / "after.json");
    const json after = json::parse(in);
    devserver::ServerOptions serverOptions;
    serverOptions.dataDir = (dir / "data" / "devserver").string();
    serverOptions.assetsDir = NUMBER_ASSETS_DIR;
    devserver::Server records(serverOptions);
    std::string error;
    ASSERT_TRUE(records.Start(&error)) << error;
    const devserver::LedgerTotals totals = records.Totals();
    ASSERT_EQ(totals.players, 1);
    EXPECT_TRUE(after["ledger"]["live"].get<bool>());
    EXPECT_EQ(after["ledger"]["melon"].get<int64_t>(), totals.balanceMelon);
    EXPECT_NEAR(after["ledger"]["money"].get<double>() * 100,
                static_cast<double>(totals.balanceMoneyMinor), 0.5);
}

}  // namespace
}  // namespace app
