// The own report tracker against the real local report server on a loopback port, through
// the frame loop: sampling, login before batches, batches at the interval, at the pool
// size and on focus loss, the event table, the cached login answer, a server that goes
// away and comes back, and games killed at random moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "App/ForkedGame.h"
#include "DevServer/Server.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Storage/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/Common/HolderResets.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/android/DesktopHost.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Frameworks/KozuGames/tracking/JsonTextUtil.h"
#include "Frameworks/KozuGames/tracking/KozuDataTracker.h"

namespace KozuGames::tracking {
namespace {

using nlohmann::json;

constexpr char kKey[] = "7302914658";
// Game time per frame. Tick sleeps just one real millisecond for it, so the 30 s before the first
// login pass in about 300 quick frames.
constexpr double kFrameSeconds = 0.1;

// Declared ahead of its body because FreePort uses it. The default for dataDir stands here alone,
// as C++ does not let the definition repeat it.
devserver::ServerOptions ServerOptionsFor(int port, devserver::ReportSettings report,
                                          std::string dataDir = {});

// Port 0 lets the system choose. The probe server is destroyed on return, which frees the port for
// a server that a test starts later, or stops and starts again, at an address the game already
// knows.
int FreePort() {
    devserver::Server probe(ServerOptionsFor(0, {}));
    std::string error;
    EXPECT_TRUE(probe.Start(&error)) << error;
    return probe.port();
}

devserver::ServerOptions ServerOptionsFor(int port, devserver::ReportSettings report,
                                          std::string dataDir) {
    devserver::ServerOptions options;
    options.port = port;
    options.dataDir = std::move(dataDir);
    options.secretKey = "00112233445566778899AABBCCDDEEFF";
    options.workerThreads = 2;
    // Zero lifts the limits: the tests send many reports quickly from one device and address and
    // expect them to arrive.
    options.limits.reportsPerDevicePerMinute = 0;
    options.limits.reportsPerAddressPerMinute = 0;
    options.report = std::move(report);
    return options;
}

// The event names of each batch a server received, in arrival order.
std::vector<std::vector<std::string>> BatchNames(
    const std::vector<devserver::ReceivedReport>& all) {
    std::vector<std::vector<std::string>> batches;
    for (const devserver::ReceivedReport& report : all) {
        // Logins are received by the same server and are left out, so the result's indexes count
        // batches alone.
        if (report.path != "/report/batch/event")
            continue;
        std::vector<std::string> names;
        const json body = json::parse(report.body);
        for (const json& record : body["batchTrackData"])
            names.push_back(record["eventName"].get<std::string>());
        batches.push_back(std::move(names));
    }
    return batches;
}

// One game's worth of tracker: a scene on a fixed-step loop, the settings pointing at the
// report server, a remote configuration, and a data folder.
class TrackerRig {
  public:
    // Everything the tracker reads at start is put in place here, before Start creates it:
    // settings from the environment, the data folder, the clock, the random seed and the player
    // id. The configuration is only prepared; Start hands it over after the tracker exists.
    TrackerRig(const std::string& dataDir, const std::string& serverUrl, double probability) {
        ::setenv("NUMBER_APPCONFIG_PLAYER_DATA_ENCRYPT_KEY", kKey, 1);
        ::setenv("NUMBER_APPCONFIG_reportServerUrl", serverUrl.c_str(), 1);
        BuildTools::AppConfig::ResetInstance();
        engine::Application::SetPersistentDataPath(dataDir);
        engine::Time::Reset();
        // A fixed seed makes the draws the same on each run. The tests use probabilities of 0 and
        // 1, so the sampling result does not hang on the draw.
        engine::Random::InitState(12345);
        engine::PlayerPrefs::SetString(Utils::GameUtils::CommonUtils_PlayerID, "p-77");
        config_ = std::make_shared<Config::DefaultGameConfig>();
        config_->openDataTracker = true;
        config_->openDataTrackerBase = true;
        config_->openDataTrackerProbability = probability;
        scene_.MakeActive();
        loop_ = std::make_unique<engine::GameLoop>(scene_);
    }
    // Undoes the process-wide state in turn. The loop goes first because it was built on the
    // scene; the holders, the HTTP client and the configuration follow, and the settings are
    // dropped so that the next rig starts from its own.
    ~TrackerRig() {
        loop_.reset();
        scene_.Clear();
        engine::Scene::ResetActive();
        frameworks::HolderResets::RunAll();
        engine::HttpClient::CloseMain();
        Config::GameConfigHelper::Reset();
        // A test's query may capture that test's local variables, which are gone by the time the
        // rig is destroyed.
        KozuDataTracker::SetAdShowingQuery(nullptr);
        engine::Application::SetPersistentDataPath("");
        BuildTools::AppConfig::ResetInstance();
        ::unsetenv("NUMBER_APPCONFIG_PLAYER_DATA_ENCRYPT_KEY");
        ::unsetenv("NUMBER_APPCONFIG_reportServerUrl");
    }

    // In the game's order: the hub, then the tracker, which registers with it.
    KozuDataTracker* Start() {
        DataTrackingManager::StartUp(nullptr);
        tracker_ = KozuDataTracker::StartUp();
        Config::GameConfigHelper::SetGameConfig(config_);  // the remote configuration arrives
        return tracker_;
    }

    // The short real sleep gives the HTTP client and the server's threads time to work, since game
    // time runs far ahead of the wall clock here.
    void Tick(std::vector<engine::InputEvent> events = {}) {
        loop_->Tick(kFrameSeconds, events);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TickSeconds(double seconds) {
        // Adding 0.1 repeatedly is not exact: ten additions give slightly less than 1, so
        // TickSeconds(1) runs 11 frames, while TickSeconds(0.5) runs 5. Expectations near a time
        // limit need a frame of slack.
        for (double t = 0; t < seconds; t += kFrameSeconds)
            Tick();
    }
    // The condition is checked before each frame, so one that already holds costs no frame. The
    // default of 3000 frames is 300 s of game time, and the final call reports whether the
    // condition holds or the frames ran out.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame)
            Tick();
        return done();
    }
    void Focus(bool gained) {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::Focus;
        event.flag = gained;
        Tick({event});
    }

    // Shared with the configuration helper once Start has passed it on.
    std::shared_ptr<Config::DefaultGameConfig> config_;
    engine::Scene scene_;
    std::unique_ptr<engine::GameLoop> loop_;
    // A plain pointer, null until Start, which the rig does not delete.
    KozuDataTracker* tracker_ = nullptr;
};

// Ties one rig to one port for the length of a test. The server can be absent, stopped or replaced
// while the game keeps the same address, and log_ gathers lines of all levels for Logged to count.
class KozuDataTrackerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kozu-tracker-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        port_ = FreePort();
        sink_ = engine::Debug::AddSink(
            [this](const engine::LogLine& line) { log_.push_back(line.text); });
    }
    void TearDown() override {
        // The game goes before the server, so its HTTP client is closed while the other end still
        // exists. The sink stays until both are gone, because its callback writes into log_ and
        // they may still log.
        rig_.reset();
        server_.reset();
        engine::Debug::RemoveSink(sink_);
        std::filesystem::remove_all(dir_);
    }

    void StartServer(devserver::ReportSettings report, std::string dataDir = {}) {
        // The old server must be gone before the new one starts, as both use port_.
        server_.reset();
        server_ = std::make_unique<devserver::Server>(
            ServerOptionsFor(port_, std::move(report), std::move(dataDir)));
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Meant to be called once per test: a second call would build the new rig before destroying
    // the old one, whose destructor would then wipe the settings the new one had just made.
    TrackerRig& Rig(double probability = 1) {
        rig_ = std::make_unique<TrackerRig>(dir_.string(), Url(), probability);
        return *rig_;
    }
    std::vector<std::vector<std::string>> Batches() {
        return BatchNames(server_->ReceivedReports());
    }
    size_t Logged(const std::string& text) const {
        size_t n = 0;
        // Counts whole lines that equal the text, not lines that merely contain it.
        for (const std::string& line : log_)
            n += line == text;
        return n;
    }

    std::filesystem::path dir_;
    int port_ = 0;
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<TrackerRig> rig_;
    size_t sink_ = 0;
    std::vector<std::string> log_;
};

TEST_F(KozuDataTrackerTest, AnUnsampledDeviceSendsNothingAllRun) {
    StartServer({});
    TrackerRig& rig = Rig(0);
    KozuDataTracker* tracker = rig.Start();
    rig.Tick();
    // The sampling decision has been made, which is not the same as being chosen: IsTrackInit is
    // true while shouldTrack is false.
    EXPECT_TRUE(tracker->IsTrackInit());
    EXPECT_FALSE(tracker->shouldTrack());
    EXPECT_EQ(Logged("KozuDataTracker: Init==False"), 1u);
    for (int i = 0; i < 40; ++i)
        KozuDataTracker::track("Event" + std::to_string(i));
    KozuDataTracker::trackBase("Base_Reception");
    // Goes past the 30 s at which a sampled device would log in, and the focus loss after it tries
    // the other occasion for sending.
    rig.TickSeconds(35);
    rig.Focus(false);
    rig.TickSeconds(1);
    EXPECT_TRUE(server_->ReceivedReports().empty());
    // The events were not put on disk either, so a later run finds nothing left over to send.
    EXPECT_FALSE(JsonTextUtil::IsHas(KozuDataTracker::EventBatchPath()));
}

TEST_F(KozuDataTrackerTest, LogsInThenBatchesAtTheIntervalThePoolSizeAndOnFocusLoss) {
    // The table maps Level_Up to id 12 and switches Muted off with its last value, 1. The interval
    // of 3 s and the pool of 4 replace the tracker's defaults once the login is answered.
    StartServer({.intervalTime = 3,
                 .poolSize = 4,
                 .loginRetryCount = 2,
                 .events = {{12, "Level_Up", 0}, {7, "Muted", 1}}});
    TrackerRig& rig = Rig();
    KozuDataTracker* tracker = rig.Start();
    rig.Tick();
    ASSERT_TRUE(tracker->shouldTrack());
    EXPECT_EQ(tracker->allUserInfo().at("device"), "android");
    EXPECT_EQ(DataTrackingManager::RegisteredTrackerNames(),
              (std::vector<std::string>{"KozuGames.tracking.KozuDataTracker"}));

    // No login before the first batch is due (30 s by default), and none of the queue
    // leaves before a login.
    rig.TickSeconds(29);
    EXPECT_TRUE(server_->ReceivedReports().empty());
    ASSERT_TRUE(rig.TickUntil([&] { return tracker->loginSuccess(); }));
    std::vector<devserver::ReceivedReport> reports = server_->ReceivedReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].path, "/report/login");
    // An ordered parse keeps the members as they were sent; the plain json type would sort them
    // and hide a changed order.
    nlohmann::ordered_json login = nlohmann::ordered_json::parse(reports[0].body);
    std::vector<std::string> members;
    for (auto it = login.begin(); it != login.end(); ++it)
        members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"device", "deviceModel", "operatingSystem",
                                                 "version", "deviceIdfa", "internet", "gamePackage",
                                                 "deviceUDID", "channel", "AndroidID", "IMEI",
                                                 "OAID", "playerId", "userType"}));
    EXPECT_EQ(login["playerId"], "p-77");
    EXPECT_EQ(tracker->intervalTime(), 3);
    EXPECT_EQ(tracker->poolSize(), 4);

    // At the interval: what was queued before the login, ids from the table, switched-off
    // events left out.
    KozuDataTracker::track("Level_Up", nullptr);
    KozuDataTracker::track("Muted");
    // A parameter without a value is sent as null and not left out, as the check of extendParams
    // shows.
    TrackParameters params{{"where", "panel"}, {"empty", std::nullopt}};
    DataTrackingManager::Instance()->trackEvent("Plain", params);  // through the hub
    ASSERT_TRUE(rig.TickUntil([&] { return Batches().size() == 1; }));
    // The hub's "EnterGame" came at the first frame, before the sampling decision.
    EXPECT_EQ(Batches()[0],
              (std::vector<std::string>{"KozuDataTracker:Init", "EnterGame", "12", "Plain"}));
    json batch = json::parse(server_->ReceivedReports("/report/batch/event")[0].body);
    EXPECT_EQ(batch["playerId"], "p-77");
    EXPECT_EQ(batch["batchTrackData"][3]["extendParams"],
              json::parse(R"({"where":"panel","empty":null})"));
    // The server lists a batch as soon as it arrives, but the tracker drops its records after the
    // answer, so up to 20 more frames (2 s) are allowed for that.
    ASSERT_TRUE(rig.TickUntil([&] { return tracker->queuedCount() == 0; }, 20));
    EXPECT_FALSE(JsonTextUtil::IsHas(KozuDataTracker::EventBatchPath()));

    // At the pool size, well before the interval.
    rig.TickSeconds(0.5);
    // Muted does not count towards the pool of 4, so D is the event that fills it. The two frames
    // after it are 0.2 s, too short for the interval of 3 s to be the cause.
    for (const char* name : {"A", "B", "Muted", "C", "D"})
        KozuDataTracker::track(name);
    rig.Tick();
    rig.Tick();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1], (std::vector<std::string>{"A", "B", "C", "D"}));

    // On focus loss, but not while an ad shows; the hub's focus events go with it.
    rig.TickSeconds(0.5);
    KozuDataTracker::track("E");
    bool adShowing = true;
    // The query reads adShowing by reference, so changing the variable below changes the answer
    // without a new query.
    KozuDataTracker::SetAdShowingQuery([&] { return adShowing; });
    rig.Focus(false);
    rig.Tick();
    EXPECT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Logged("=======后台======="), 0u);
    adShowing = false;
    rig.Focus(true);
    rig.Focus(false);
    rig.Tick();
    ASSERT_EQ(Batches().size(), 3u);
    // The first Base_Backstage comes from the focus loss during the ad: the hub's event was queued
    // then, although the tracker held the batch back and logged no background line.
    EXPECT_EQ(Batches()[2], (std::vector<std::string>{"E", "Base_Backstage", "Base_Reception",
                                                      "Base_Backstage"}));
    EXPECT_EQ(Logged("=======前台======="), 1u);
    EXPECT_EQ(Logged("=======后台======="), 1u);
    // One login has served all three batches.
    EXPECT_EQ(server_->ReceivedReports("/report/login").size(), 1u);
}

TEST_F(KozuDataTrackerTest, AFailedLoginUsesTheCacheAndSendsNoBatchUntilALoginSucceeds) {
    // A cached answer from an earlier run; the server is down.
    std::filesystem::create_directories(dir_);
    ::setenv("NUMBER_APPCONFIG_PLAYER_DATA_ENCRYPT_KEY", kKey, 1);
    // The rig that normally sets the key does not exist yet, and ReplaceRecords needs the key to
    // scramble the cached answer.
    BuildTools::AppConfig::ResetInstance();
    ASSERT_TRUE(JsonTextUtil::ReplaceRecords(
        (dir_ / KozuDataTracker::kEventBatchConfigFile).string(),
        {R"({"intervalTime":2,"poolSize":2,"loginRetryCount":10,"data":[{"id":5,"name":"A","off":0},{"id":6,"name":"Off","off":1}]})"}));
    // No server has been started, so the game's address leads nowhere.
    TrackerRig& rig = Rig();
    KozuDataTracker* tracker = rig.Start();
    rig.Tick();
    rig.TickSeconds(30);  // the first batch time: a login, which fails
    ASSERT_TRUE(rig.TickUntil([&] { return tracker->curLoginRetryCount() == 1; }, 100));
    EXPECT_FALSE(tracker->loginSuccess());
    // These values come from the cached file, read because the login failed. The table in it
    // applies too: A is queued as "5", Off is dropped, and B, which it does not list, keeps its
    // name.
    EXPECT_EQ(tracker->intervalTime(), 2);
    EXPECT_EQ(tracker->poolSize(), 2);
    KozuDataTracker::track("A");
    KozuDataTracker::track("Off");
    KozuDataTracker::track("B");
    // The pool is full, so every fixed step asks for a login: one goes out every 5 s.
    rig.TickSeconds(40);
    EXPECT_FALSE(tracker->loginSuccess());
    // With one try per 5 s, 40 s add about eight to the one already counted. The bounds leave room
    // for frame timing, and the upper one equals the cached loginRetryCount.
    EXPECT_GE(tracker->curLoginRetryCount(), 5);
    EXPECT_LE(tracker->curLoginRetryCount(), 10);
    // Four records are twice the cached pool size, yet none leaves without a successful login.
    EXPECT_EQ(tracker->queuedCount(), 4u);  // Init, EnterGame, "5", "B"
    EXPECT_TRUE(server_ == nullptr);

    // The server comes up answering a new table: the next login succeeds, the queue leaves
    // as it was queued, and the cache holds the new answer.
    StartServer({.intervalTime = 2, .poolSize = 50, .loginRetryCount = 2, .events = {{9, "B", 0}}});
    ASSERT_TRUE(rig.TickUntil([&] { return Batches().size() == 1; }, 400));
    // The id is fixed when an event is tracked. "5" therefore stays although the new table has no
    // A, and the waiting B keeps its name although the table now gives it 9.
    EXPECT_EQ(Batches()[0],
              (std::vector<std::string>{"KozuDataTracker:Init", "EnterGame", "5", "B"}));
    KozuDataTracker::track("B");
    // With a pool size of 50, this single event leaves by the 2 s interval.
    ASSERT_TRUE(rig.TickUntil([&] { return Batches().size() == 2; }, 100));
    EXPECT_EQ(Batches()[1], (std::vector<std::string>{"9"}));
    EXPECT_EQ(server_->ReceivedReports("/report/login").size(), 1u);
    std::optional<ConfigAuthData> cached =
        JsonTextUtil::ReadText<ConfigAuthData>(KozuDataTracker::EventBatchConfigPath());
    ASSERT_TRUE(cached);
    ASSERT_EQ(cached->data.size(), 1u);
    EXPECT_EQ(cached->data[0].name, "B");
}

TEST_F(KozuDataTrackerTest, WithTheServerDownForAWhileEveryQueuedEventArrivesOnce) {
    // A short interval and a small pool make the tracker try to send many times while the server
    // is away.
    const devserver::ReportSettings settings{
        .intervalTime = 1, .poolSize = 3, .loginRetryCount = 3, .events = {}};
    // The server keeps what it received in this folder, so the second server also reports the
    // batches of the first, and the final comparison covers the whole run.
    const std::string serverDir = (dir_ / "server").string();
    StartServer(settings, serverDir);
    TrackerRig& rig = Rig();
    KozuDataTracker* tracker = rig.Start();
    rig.Tick();
    for (int i = 0; i < 3; ++i)
        KozuDataTracker::track("E" + std::to_string(i));
    ASSERT_TRUE(
        rig.TickUntil([&] { return tracker->loginSuccess() && tracker->queuedCount() == 0; }));

    // Down: batches fail and keep their records; events keep coming meanwhile.
    engine::HttpClient::CloseMain();
    server_->Stop();
    std::vector<std::string> sent = {"KozuDataTracker:Init", "EnterGame", "E0", "E1", "E2"};
    // Events 3 to 39 are 37 events over about 11 s of game time, many intervals and full pools, so
    // a record dropped after a failed send would show in the counts below.
    for (int i = 3; i < 40; ++i) {
        KozuDataTracker::track("E" + std::to_string(i));
        sent.push_back("E" + std::to_string(i));
        rig.TickSeconds(0.3);
    }
    EXPECT_EQ(tracker->queuedCount(), 37u);
    // The file holds as many records as memory does, so a game ended at this point would lose none
    // of them.
    EXPECT_EQ(KozuDataTracker::ReadQueueFile(KozuDataTracker::EventBatchPath()).size(), 37u);

    // Up again on the same address, with what it stored before.
    StartServer(settings, serverDir);
    for (int i = 40; i < 50; ++i) {
        KozuDataTracker::track("E" + std::to_string(i));
        sent.push_back("E" + std::to_string(i));
        rig.Tick();
    }
    ASSERT_TRUE(rig.TickUntil([&] { return tracker->queuedCount() == 0; }));
    std::vector<std::string> received;
    for (const auto& batch : Batches())
        received.insert(received.end(), batch.begin(), batch.end());
    // Comparing the full lists checks loss, repetition and order at once.
    EXPECT_EQ(received, sent);
}

// ---- Killed games ---------------------------------------------------------------------

// A game that tracks numbered events as fast as its frames run and writes each number to
// `ledger` once trackEvent has returned, until it is killed. With `drain`, it tracks
// nothing and ends once the queue is empty.
int RunNumberedGame(const std::string& dataDir, const std::string& url, int first,
                    const std::string& ledger, bool drain) {
    engine::Debug::SetConsoleEnabled(false);
    TrackerRig rig(dataDir, url, 1);
    KozuDataTracker* tracker = rig.Start();
    // The first frame makes the sampling decision that the code after it relies on.
    rig.Tick();
    if (drain) {
        // A drain run need not wait for the first interval.
        KozuDataTracker::trackBatchTrack(true);
        // The result becomes the child's exit code, which is how the parent learns that the queue
        // was emptied.
        return rig.TickUntil([&] { return tracker->loginSuccess() && tracker->queuedCount() == 0; },
                             3000)
                   ? 0
                   : 1;
    }
    // Appending lets all the runs share one ledger. The direct write has no buffer in the process,
    // so a finished line outlives the kill.
    const int fd = ::open(ledger.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    for (int n = first;; ++n) {
        TrackParameters params{{"n", std::to_string(n)}};
        KozuDataTracker::track("Numbered", &params);
        const std::string line = std::to_string(n) + "\n";
        // The number is written after track has returned. A kill between the two leaves an event
        // that is queued but not listed, which can't be mistaken for a lost one; the reverse order
        // could list a number that was never queued.
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 1;
        rig.Tick();
    }
}

// Games are forked and killed one after another on the same data folder, so each starts with the
// queue its predecessor left. A last game empties the queue, and the ledger is then compared with
// what the server stored.
TEST(KozuDataTrackerKillTest, KillingTheGameAtRandomMomentsLosesNoQueuedEvent) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kozu-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "game");
    std::filesystem::create_directories(dir / "server");
    const int port = FreePort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    const std::string ledger = (dir / "queued.txt").string();
    const devserver::ServerOptions serverOptions = ServerOptionsFor(
        port, {.intervalTime = 1, .poolSize = 5, .loginRetryCount = 3, .events = {}},
        (dir / "server").string());

    // The server runs in a child of its own, so this process can fork games.
    app::testing::ForkedGame server([&] {
        devserver::Server running(serverOptions);
        if (!running.Start())
            return 1;
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    ASSERT_TRUE(server.started());
    // Gives the server's process time to open its port before the first game looks for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    std::mt19937 random(20261229);
    for (int run = 0; run < 8; ++run) {
        app::testing::ForkedGame game([&] {
            // Each run starts 100000 higher, run 3 at 300000 for example, so a number names one
            // event across all the runs.
            return RunNumberedGame((dir / "game").string(), url, run * 100000, ledger, false);
        });
        ASSERT_TRUE(game.started());
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(200, 1500)(random)));
        // A game ended by the signal reports 128 + 9 = 137; one that stopped by itself, say on a
        // failed ledger write, would give another code.
        EXPECT_EQ(game.Kill(), 128 + SIGKILL);
    }
    app::testing::ForkedGame drain(
        [&] { return RunNumberedGame((dir / "game").string(), url, 0, ledger, true); });
    EXPECT_EQ(drain.Wait(), 0);
    server.Kill();

    std::set<std::string> queued;
    std::ifstream in(ledger);
    for (std::string line; std::getline(in, line);)
        queued.insert(line);
    // Reads the killed server's reports from its folder. The port does not matter, as no game
    // talks to this one.
    devserver::Server reader(ServerOptionsFor(0, {}, (dir / "server").string()));
    ASSERT_TRUE(reader.Start());
    std::map<std::string, int> received;
    for (const devserver::ReceivedReport& report : reader.ReceivedReports("/report/batch/event")) {
        const json body = json::parse(report.body);
        for (const json& record : body["batchTrackData"]) {
            // The batches also carry the tracker's and the hub's own events, which are not in the
            // ledger.
            if (record["eventName"] == "Numbered")
                ++received[record["extendParams"]["n"].get<std::string>()];
        }
    }
    size_t twice = 0, lost = 0;
    for (const std::string& n : queued) {
        if (!received.count(n))
            ++lost;
    }
    for (const auto& [n, count] : received)
        twice += count > 1 ? count - 1 : 0;
    // Guards against an empty pass: with few numbers in the ledger, finding none lost would prove
    // little.
    EXPECT_GT(queued.size(), 100u);
    EXPECT_EQ(lost, 0u) << "of " << queued.size() << " queued";
    // At most one unacknowledged batch per kill is sent again.
    EXPECT_LE(twice, 8u * KozuDataTracker::kMaxBatchRecords);
    ::testing::Test::RecordProperty("queued", static_cast<int>(queued.size()));
    ::testing::Test::RecordProperty("sentTwice", static_cast<int>(twice));
    std::printf("queued %zu, received %zu distinct, %zu sent twice\n", queued.size(),
                received.size(), twice);
    reader.Stop();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace KozuGames::tracking
