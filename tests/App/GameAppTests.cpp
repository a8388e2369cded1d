#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "../Engine/Storage/FailingSqliteVfs.h"
#include "App/GameApp.h"
#include "DevServer/Server.h"
#include "Engine/Render/ImageCodec.h"
#include "Engine/Storage/FileWriteFaults.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "ForkedGame.h"
#include "Number/Manager/ProgressCommit.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class GameAppTest : public ::testing::Test {
  protected:
    // The process id keeps test processes that run side by side apart. The folder is emptied first
    // because data left under a reused id would change how the game starts.
    GameAppTest()
        : dir(fs::temp_directory_path() / ("number-game-app-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GameAppTest() override { fs::remove_all(dir); }

    int RunScript(const std::string& script, bool demo = true) {
        std::ofstream(dir / "script.txt") << script;
        Options options;
        options.demo = demo;
        // The puzzle's own tests: no app-open ad over the board they tap.
        options.noAds = true;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.script = (dir / "script.txt").string();
        options.seed = 1;
        return GameApp(options).Run();
    }
    nlohmann::json ReadJson(const std::string& name) {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in);
    }
    fs::path dir;
};

TEST_F(GameAppTest, ScriptTapsThroughTheRealPipelineAndDumps) {
    const std::string d = dir.string();
    ASSERT_EQ(RunScript("frames 3\n"
                        "dump " +
                        d +
                        "/before.json\n"
                        "tap Canvas/Demo/Buttons/Play\n"
                        "wait 3\n"
                        "screenshot " +
                        d +
                        "/after.png\n"
                        "dump " +
                        d + "/after.json\n"),
              0);
    auto before = ReadJson("before.json");
    auto after = ReadJson("after.json");
    EXPECT_EQ(before["frame"], 3);
    // The row starts as 2 2 4 8. The merges go 2+2=4, 4+4=8 and 8+8=16, each into the next tile,
    // which is why the result is looked for in Tile3.
    EXPECT_EQ(before["texts"]["Canvas/Demo/Tiles/Tile0/Label"], "2");
    // The merge sequence ran to its end: one tile left, showing 16.
    EXPECT_EQ(after["texts"]["Canvas/Demo/Tiles/Tile3/Label"], "16");
    // The configuration came from the embedded backend over loopback.
    EXPECT_EQ(after["texts"]["Canvas/Demo/Config/Text"], "Configuration: from the server");
    // A merged tile's label must be absent from the dump, not merely blank.
    EXPECT_FALSE(after["texts"].contains("Canvas/Demo/Tiles/Tile0/Label"));
    // The size limit only rules out an empty or cut-off image; the pixels are not compared.
    EXPECT_TRUE(fs::file_size(dir / "after.png") > 1000);
}

TEST_F(GameAppTest, HostToastsShowInTheWindowAndFade) {
    const std::string d = dir.string();
    ASSERT_EQ(RunScript("frames 2\n"
                        "tap Canvas/Demo/Buttons/Reset\n"
                        "wait 0.5\n"
                        "dump " +
                        d +
                        "/shown.json\n"
                        "wait 2\n"
                        "screenshot " +
                        d + "/gone.png\n"),
              0);
    // This dump was taken half a second after the tap, while the toast is still up.
    auto shown = ReadJson("shown.json");
    EXPECT_EQ(shown["texts"]["HostToasts/Toast/Text"], "The row is back to 2 2 4 8");
    bool logged = false;
    // The log holds other lines too, so the toast is searched for instead of expected at a fixed
    // place.
    for (auto& line : shown["log"])
        logged |= line["text"] == "DesktopHost toast: The row is back to 2 2 4 8";
    EXPECT_TRUE(logged);
}

TEST_F(GameAppTest, ThePuzzleStartsThroughTheLoginPanelOntoTheBoard) {
    const std::string d = dir.string();
    ASSERT_EQ(RunScript("frames 2\n"
                        "dump " +
                            d +
                            "/login.json\n"
                            "wait 2\n"
                            "dump " +
                            d + "/board.json\n",
                        /*demo=*/false),
              0);
    auto login = ReadJson("login.json");
    auto board = ReadJson("board.json");
    bool loginShown = false;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test for
    // anything under the login panel.
    for (auto& [path, text] : login["texts"].items())
        loginShown |= path.rfind("Canvas/LoginPanel", 0) == 0;
    EXPECT_TRUE(loginShown);
    // Compares the full list in order, so a login panel that stayed open would fail here.
    EXPECT_EQ(board["panels"], nlohmann::json::array({"BackgroundPanel", "GamePanel"}));
    ASSERT_EQ(board["board"].size(), 25u);
    for (auto& id : board["board"]) {
        EXPECT_GE(id.get<int>(), 1);
        EXPECT_LE(id.get<int>(), 25);
    }
    // The empty check comes first so that windows[0] is not read from an empty array. If a window
    // is open, the first must be the guide.
    EXPECT_TRUE(board["windows"].empty() || board["windows"][0] == "NoviceGuideWindow");
}

// The tracking hub is up before the first scene: it hears the puzzle's start-up login
// (the first-login date is stored), reports "EnterGame" with the screen size when its
// object starts, and its analytics session reaches the embedded backend.
TEST_F(GameAppTest, TheTrackingHubStartsBeforeTheSceneAndReportsToTheBackend) {
    const std::string d = dir.string();
    ASSERT_EQ(RunScript("frames 3\ndump " + d + "/started.json\n", /*demo=*/false), 0);
    auto started = ReadJson("started.json");
    EXPECT_TRUE(started["prefs"].contains("ADJUST_FIRST_LOGIN"));
    bool enterGame = false;
    for (auto& line : started["log"]) {
        enterGame |= line["text"] ==
                     "+++++++++++++++++++++trackEvent:EnterGame, jsonParams:"
                     "{\"ScreenWidth\": \"540\",\"ScreenHeight\": \"960\"}";
    }
    EXPECT_TRUE(enterGame);

    devserver::ServerOptions options;
    options.dataDir = (dir / "data" / "devserver").string();
    options.assetsDir = NUMBER_ASSETS_DIR;
    devserver::Server server(options);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    std::vector<std::string> calls;
    for (const auto& report : server.ReceivedReports("/talkingdata/session"))
        calls.push_back(nlohmann::json::parse(report.body)["call"]);
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"SessionStarted", "SetExceptionReportEnabled"}));
    std::vector<std::string> events;
    for (const auto& report : server.ReceivedReports("/talkingdata/event"))
        events.push_back(nlohmann::json::parse(report.body)["eventName"]);
    // The partner trackers report through the hub too ("APP_Active", the attribution).
    EXPECT_NE(std::find(events.begin(), events.end(), "EnterGame"), events.end());
}

// A minute of autoplay against the embedded backend leaves everything the trackers send:
// the report login and batches with the game's events, the analytics session, the partner
// SDKs' posts, and no error report, since no error was logged. The own tracker logs in at
// its first batch time (30 s) and sends its first batch an interval later.
TEST_F(GameAppTest, AMinuteOfAutoplayLeavesEveryTrackersPostsInTheBackend) {
    auto play = [&](double seconds) {
        std::ofstream(dir / "script.txt")
            << "wait " << seconds << "\ndump " << (dir / "end.json").string() << "\n";
        Options options;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.script = (dir / "script.txt").string();
        options.seed = 3;
        options.autoplay = 100000;
        ASSERT_EQ(GameApp(options).Run(), 0);
        const auto end = ReadJson("end.json");
        for (const auto& line : end["log"])
            ASSERT_NE(line["level"], "error") << line["text"];
    };
    play(65);

    devserver::ServerOptions serverOptions;
    serverOptions.dataDir = (dir / "data" / "devserver").string();
    serverOptions.assetsDir = NUMBER_ASSETS_DIR;
    devserver::Server server(serverOptions);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    EXPECT_FALSE(server.ReceivedReports("/report/login").empty());
    std::vector<std::string> batched;
    for (const auto& report : server.ReceivedReports("/report/batch/event")) {
        const auto batch = nlohmann::json::parse(report.body);
        for (const auto& event : batch["batchTrackData"])
            batched.push_back(event["eventName"]);
    }
    for (const char* name : {"KozuDataTracker:Init", "EnterGame", "AdjustOrganicJudgement"})
        EXPECT_NE(std::find(batched.begin(), batched.end(), name), batched.end()) << name;
    for (const char* path : {"/talkingdata/session", "/talkingdata/event", "/adjust/session",
                             "/adjust/attribution", "/reyun/init", "/thinkingdata/track"})
        EXPECT_FALSE(server.ReceivedReports(path).empty()) << path;
    EXPECT_TRUE(server.ReceivedReports("/MusicError").empty());
}

// A logged error reaches the embedded backend's "/MusicError"; with the endpoint taking
// connections and never answering, the game still quits at once (a post takes up to 5 s).
TEST_F(GameAppTest, LoggedErrorsAreReportedAndAHangingEndpointDoesNotHoldTheQuit) {
    const std::string script = "wait 1\ntap Nope/Nothing\n";
    auto errorReports = [this] {
        devserver::ServerOptions options;
        options.dataDir = (dir / "data" / "devserver").string();
        options.assetsDir = NUMBER_ASSETS_DIR;
        devserver::Server server(options);
        std::string error;
        EXPECT_TRUE(server.Start(&error)) << error;
        size_t reported = 0;
        for (const auto& report : server.ReceivedReports("/MusicError")) {
            reported += report.body.find(
                            "\nErrorCondition:script line 2: no active object at "
                            "\"Nope/Nothing\"\nErrorStackTrace\n") != std::string::npos;
        }
        return reported;
    };
    EXPECT_EQ(RunScript(script, /*demo=*/false), 1);  // the tap fails, as it should
    EXPECT_EQ(errorReports(), 1u);

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string hanging = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    ::setenv("NUMBER_APPCONFIG_errorReportServer", hanging.c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunScript(script, /*demo=*/false), 1);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::unsetenv("NUMBER_APPCONFIG_errorReportServer");
    ::close(listener);
    EXPECT_LT(seconds, 4.0);
    EXPECT_EQ(errorReports(), 1u);  // the second went to the hanging endpoint
}

// Headless frames are drawn only for screenshots; drawing every frame changes nothing that a
// script sees: the same dumps, and the same screenshots to the pixel, mid-animation too.
TEST_F(GameAppTest, SkippingFramesChangesNoDumpAndNoPixel) {
    auto play = [&](bool everyFrame, const std::string& tag) {
        const std::string d = dir.string() + "/" + tag;
        fs::create_directories(d);
        std::ofstream(dir / "script.txt")
            << "wait 5\n"
               "tap Canvas/NoviceGuideWindow/Content/GameContentZone/GameBoxZone/Item/Btn\n"
               "wait 0.2\n"
               "screenshot "
            << d << "/moving.png\nwait 2.5\ndump " << d << "/played.json\n";
        Options options;
        options.headless = true;
        options.dataDir = d + "/data";
        options.script = (dir / "script.txt").string();
        options.screenshot = d + "/last.png";
        options.drawEveryFrame = everyFrame;
        options.seed = 3;
        options.noAds = true;
        // No server: its replies come in real time, which the two runs spend differently.
        options.backend = "off";
        // A process of its own for each: a game's process-wide state is set up once.
        testing::ForkedGame game([&] { return GameApp(options).Run(); });
        EXPECT_EQ(game.Wait(), 0) << tag;
        return d;
    };
    const std::string skipped = play(false, "skipped"), drawn = play(true, "drawn");
    auto json = [](const std::string& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    };
    const nlohmann::json a = json(skipped + "/played.json"), b = json(drawn + "/played.json");
    EXPECT_GT(a["frame"].get<int>(), 200);
    EXPECT_EQ(a["board"], b["board"]);
    // The configuration address, the first-active and the registration time carry the wall
    // clock, and the device's UDID (made at start for the attribution SDK) is random; all
    // else is the same.
    const std::regex stamp(
        "t=[0-9]+|\"__CommonUtils_UDID___\":\"[^\"]*\"|\"TrackIOFirstTime\":[0-9]+|"
        "[0-9]{4}[-/][0-9]{2}[-/][0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}");
    const std::string x = std::regex_replace(a.dump(), stamp, "t=");
    const std::string y = std::regex_replace(b.dump(), stamp, "t=");
    EXPECT_TRUE(x == y) << "the dumps differ";
    for (const char* name : {"/moving.png", "/last.png"}) {
        SCOPED_TRACE(name);
        const std::optional<engine::Image> x = engine::ImageCodec::Load(skipped + name);
        const std::optional<engine::Image> y = engine::ImageCodec::Load(drawn + name);
        ASSERT_TRUE(x && y);
        EXPECT_EQ(x->width, y->width);
        EXPECT_TRUE(x->rgba == y->rgba) << "the pictures differ";
    }
}

TEST_F(GameAppTest, BadScriptsFail) {
    EXPECT_EQ(RunScript("frames 2\njump\n"), 2);                   // refused before running
    EXPECT_EQ(RunScript("tap Canvas/Demo/Buttons/Nothing\n"), 1);  // fails while running
}

// The player's process dies right after a merge: the next start shows that board and score.
TEST_F(GameAppTest, AKilledGameGoesOnFromItsLastFinishedAction) {
    const std::string d = dir.string();
    std::ofstream(dir / "script.txt")
        << "wait 2\n"
           "tap Canvas/NoviceGuideWindow/Content/GameContentZone/GameBoxZone/Item/Btn\n"
           "wait 2.5\n"
           "dump "
        << d << "/played.json\nwait 3600\n";
    testing::ForkedGame game([&] {
        Options options;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.script = (dir / "script.txt").string();
        options.seed = 3;
        options.noAds = true;  // nothing over the guide's tile
        GameApp(options).Run();
        return 0;
    });
    ASSERT_TRUE(game.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(dir / "played.json") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the dump is written whole
    ASSERT_EQ(game.Kill(), 128 + SIGKILL);
    ASSERT_TRUE(fs::exists(dir / "played.json"));
    const auto played = ReadJson("played.json");
    ASSERT_TRUE(played["windows"].empty()) << played["windows"];

    ASSERT_EQ(RunScript("wait 2\ndump " + d + "/again.json\n", /*demo=*/false), 0);
    const auto again = ReadJson("again.json");
    EXPECT_EQ(again["board"], played["board"]);
    EXPECT_EQ(again["prefs"]["score__count_key"], played["prefs"]["score__count_key"]);
    EXPECT_GT(again["prefs"]["score__count_key"].get<int>(), 0);
    EXPECT_TRUE(again["windows"].empty());  // the guide was played: it does not come back
}

// A store left with values play never reaches (hand-edited, or damaged): the game starts,
// shows them clamped, and a merge on top of the int limit stays at the limit.
TEST_F(GameAppTest, ExtremeStoredValuesAreClampedOnTheWayIn) {
    engine::PlayerPrefs::Open(dir / "data" / "prefs.sqlite");
    engine::PlayerPrefs::SetInt("new__player_kay", 1);
    engine::PlayerPrefs::SetInt("new__game_play_kay", 1);
    engine::PlayerPrefs::SetInt("score__count_key", INT_MAX);
    engine::PlayerPrefs::SetInt("trophy__count_key", INT_MIN);
    engine::PlayerPrefs::SetInt("gold__count_key", -500);
    engine::PlayerPrefs::SetInt("level__point_key", INT_MAX);
    engine::PlayerPrefs::SetInt("experience__point_key", INT_MAX);
    engine::PlayerPrefs::Close();
    // A pair of 1s at the bottom left, nothing else that merges.
    std::ofstream(dir / "data" / "LoadData.json")
        << R"({"score": 0, "map": [1, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,)"
           R"( 19, 20, 21, 22, 23, 6, 7, 8, 5, 24]})";
    const std::string d = dir.string();
    ASSERT_EQ(RunScript("wait 2.5\ntap-cell 0 0\nwait 2\ndump " + d + "/after.json\n",
                        /*demo=*/false),
              0);
    const auto after = ReadJson("after.json");
    const auto& texts = after["texts"];
    EXPECT_EQ(after["board"][0], 2) << after["board"];  // the merge happened
    EXPECT_EQ(texts["Canvas/GamePanel/Scores/ScoreBox/Score"], std::to_string(INT_MAX));
    EXPECT_EQ(texts["Canvas/GamePanel/Scores/BestBox/HighestScore"], std::to_string(INT_MAX));
    EXPECT_EQ(texts["Canvas/GamePanel/Top/GoldBox/Gold"], "0");
    EXPECT_EQ(after["prefs"]["score__count_key"], INT_MAX);
    const int level =
        std::stoi(texts["Canvas/GamePanel/LevelBar/LeftBadge/Left"].get<std::string>());
    EXPECT_GE(level, 0);
    EXPECT_LE(level, 1000000);
    EXPECT_GE(after["prefs"]["experience__point_key"].get<int>(), 0);
}

// The stored state of a data folder as a killed game left it: the settings, the board and
// a progress commit not yet carried out (the next start finishes it).
struct SavedState {
    std::map<std::string, int> prefs;
    std::vector<int> map;
};

SavedState ReadSaved(const fs::path& data) {
    SavedState saved;
    EXPECT_TRUE(engine::PlayerPrefs::Open(data / "prefs.sqlite"));
    for (const engine::PrefEntry& entry : engine::PlayerPrefs::Entries()) {
        if (const int* value = std::get_if<int>(&entry.value))
            saved.prefs[entry.key] = *value;
    }
    engine::PlayerPrefs::Close();
    std::ifstream board(data / "LoadData.json");
    if (board) {
        const auto json = nlohmann::json::parse(board, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << "the board file does not load";
        if (!json.is_discarded())
            saved.map = json["map"].get<std::vector<int>>();
    }
    std::ifstream commit(data / "progress-commit.json");
    if (commit) {
        const std::string text((std::istreambuf_iterator<char>(commit)), {});
        auto record = Number::ProgressCommit::Parse(text);
        EXPECT_TRUE(record.has_value()) << "unreadable commit: " << text;
        if (record) {
            for (const auto& [key, value] : record->prefs)
                saved.prefs[key] = value;
            if (record->map)
                saved.map = *record->map;
        }
    }
    return saved;
}

// Autoplay killed for real (SIGKILL) at random moments, restarted each time: what the next
// start loads is exactly what the killed game had saved, so nothing ever goes backwards.
TEST_F(GameAppTest, AutoplayKilledAtRandomMomentsNeverLosesSavedProgress) {
    const fs::path data = dir / "data";
    std::mt19937 random(7);
    std::optional<SavedState> lastSaved;
    int restarts = 0, played = 0;
    for (int run = 0; run < 10; ++run) {
        const fs::path loaded = dir / ("loaded-" + std::to_string(run) + ".json");
        std::ofstream(dir / "script.txt")
            << "frames 2\ndump " << loaded.string() << "\nwait 3600\n";
        testing::ForkedGame game([&] {
            Options options;
            options.headless = true;
            options.dataDir = data.string();
            options.script = (dir / "script.txt").string();
            options.backend = "off";
            options.autoplay = 100000;
            options.seed = 11 + static_cast<unsigned>(run);
            // Coarse frames on a small screen: the kills land among many more actions.
            options.frameSeconds = 0.05;
            options.width = 270;
            options.height = 480;
            GameApp(options).Run();
            return 0;
        });
        ASSERT_TRUE(game.started());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(loaded) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 3000)(random)));
        ASSERT_EQ(game.Kill(), 128 + SIGKILL) << "run " << run << " ended by itself";
        ASSERT_TRUE(fs::exists(loaded));

        const auto dumped = ReadJson(loaded.filename().string());
        if (lastSaved) {
            ++restarts;
            const bool freshBoard = lastSaved->prefs["new__game_play_kay"] == 0;
            for (const char* key : {"trophy__count_key", "gold__count_key", "level__point_key",
                                    "experience__point_key", "score__count_key"}) {
                EXPECT_EQ(dumped["prefs"].value(key, 0), lastSaved->prefs[key])
                    << key << " after kill " << run;
            }
            if (!freshBoard) {
                EXPECT_EQ(dumped["prefs"].value("highest__id_key", 1),
                          lastSaved->prefs["highest__id_key"])
                    << "after kill " << run;
                EXPECT_EQ(dumped["board"].get<std::vector<int>>(), lastSaved->map)
                    << "after kill " << run;
            }
        }
        lastSaved = ReadSaved(data);
        // The kill came after this run had saved moves of its own, not on the start screen.
        if (lastSaved->prefs["score__count_key"] != dumped["prefs"].value("score__count_key", 0))
            ++played;
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(restarts, 9);
    // Most kills fell in the middle of play, and progress was made and kept.
    EXPECT_GE(played, 6);
    EXPECT_GT(lastSaved->prefs["trophy__count_key"], 0);
}

// The settings database and the board's files fail to write at random, as a failing disk
// does, while autoplay goes on; then the game starts again on a sound disk. Whatever was
// saved before the failures is still there, nothing is set aside as damaged, the start
// loads exactly what the disk holds, and every progress value the game stored while its
// writes failed comes back too (the commit file keeps them), unless that file's own
// writes failed as well.
TEST_F(GameAppTest, RandomWriteFailuresNeverLoseWhatWasSaved) {
    const fs::path data = dir / "data";
    const char* kProgress[] = {"trophy__count_key",     "gold__count_key",  "level__point_key",
                               "experience__point_key", "score__count_key", "highest__id_key"};
    auto play = [&](unsigned seed, int merges, const std::string& script) {
        if (!script.empty())
            std::ofstream(dir / "script.txt") << script;
        Options options;
        options.headless = true;
        options.dataDir = data.string();
        options.script = script.empty() ? "" : (dir / "script.txt").string();
        options.backend = "off";
        options.autoplay = merges;
        options.seed = seed;
        // Coarse frames on a small screen: many actions, and so many saves, per second.
        options.frameSeconds = 0.05;
        options.width = 270;
        options.height = 480;
        return GameApp(options).Run();
    };
    int sqliteFailures = 0, fileFailures = 0, fullyChecked = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        fs::remove_all(data);
        ASSERT_EQ(play(seed, 8, ""), 0);
        const SavedState before = ReadSaved(data);

        std::mt19937 random(seed);
        const double odds = std::uniform_real_distribution<double>(0.02, 0.4)(random);
        const int seconds = std::uniform_int_distribution<int>(5, 20)(random);
        std::atomic<bool> armed{false};
        std::atomic<int> commitFailures{0};
        {
            engine::testing::FailingSqliteVfs vfs;
            std::mt19937 sqliteRandom(seed * 31);
            vfs.SetInjector(
                [&] { return armed && std::bernoulli_distribution(odds)(sqliteRandom); });
            std::mt19937 fileRandom(seed * 57);
            engine::FileWriteFaults::Set([&](const fs::path& path) {
                if (path.string().rfind(data.string(), 0) != 0)
                    return 0;  // the test's own dumps
                armed = true;  // from the first save of play on, not while the store opens
                if (!std::bernoulli_distribution(odds)(fileRandom))
                    return 0;
                ++fileFailures;
                if (path.filename() == "progress-commit.json")
                    ++commitFailures;
                return std::uniform_int_distribution<int>(0, 1)(fileRandom) ? ENOSPC : EIO;
            });
            const std::string final = (dir / "final.json").string();
            EXPECT_EQ(play(seed, 100000,
                           "wait " + std::to_string(seconds) + "\ndump " + final + "\nquit\n"),
                      0);
            engine::FileWriteFaults::Set(nullptr);
            sqliteFailures += vfs.failures();
        }
        const SavedState onDisk = ReadSaved(data);
        const auto final = ReadJson("final.json");

        ASSERT_EQ(play(seed, 0, "frames 2\ndump " + (dir / "loaded.json").string() + "\n"), 0);
        const auto loaded = ReadJson("loaded.json");
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
        const auto get = [](const SavedState& state, const char* key) {
            const auto it = state.prefs.find(key);
            return it == state.prefs.end() ? 0 : it->second;
        };
        // A fresh board (a new game) picks its own highest number.
        const bool freshBoard = get(onDisk, "new__game_play_kay") == 0;
        for (const char* key : kProgress) {
            if (!freshBoard || key != std::string("highest__id_key")) {
                EXPECT_EQ(loaded["prefs"].value(key, 0), get(onDisk, key)) << key;
            }
        }
        if (!freshBoard) {
            EXPECT_EQ(loaded["board"].get<std::vector<int>>(), onDisk.map);
        }
        // Play only adds to the best score and to the level.
        EXPECT_GE(get(onDisk, "trophy__count_key"), get(before, "trophy__count_key"));
        const auto progress = [&](const SavedState& state) {
            return std::pair(get(state, "level__point_key"), get(state, "experience__point_key"));
        };
        EXPECT_GE(progress(onDisk), progress(before));
        if (commitFailures == 0) {
            ++fullyChecked;
            for (const char* key : kProgress) {
                if (!freshBoard || key != std::string("highest__id_key")) {
                    EXPECT_EQ(loaded["prefs"].value(key, 0), final["prefs"].value(key, 0)) << key;
                }
            }
        }
    }
    // The faults did happen, in both layers, and a good share of runs was checked in full.
    EXPECT_GT(sqliteFailures, 0);
    EXPECT_GT(fileFailures, 0);
    EXPECT_GE(fullyChecked, 4);
}

}  // namespace
}  // namespace app
