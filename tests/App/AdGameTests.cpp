// Whole headless games with ads, through the real pointer pipeline, against a local backend
// whose ad path serves what each test needs: a rewarded video watched to its end pays once,
// and a network that fills nothing shows "视频失败" while the game plays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "App/GameApp.h"
#include "DevServer/Server.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class AdGameTest : public testing::Test {
  protected:
    AdGameTest() {
        dir = fs::temp_directory_path() / ("ad_game_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // A returning player: no guide over the props, no gold to pay for them.
        engine::PlayerPrefs::Open(dir / "data" / "prefs.sqlite");
        engine::PlayerPrefs::SetInt("new__player_kay", 1);
        engine::PlayerPrefs::SetInt("new__game_play_kay", 1);
        engine::PlayerPrefs::Close();
    }
    ~AdGameTest() override {
        KozuGames::Utils::GameUtils::SetClock(nullptr);
        if (server)
            server->Stop();
        fs::remove_all(dir);
    }

    // The backend with every unit filling at `fillRate` at once; the rewarded video plays
    // 2 s and cannot be skipped, the app-open ad may be closed at once.
    void StartBackend(double fillRate) {
        devserver::ServerOptions options;
        options.dataDir = (dir / "devserver").string();
        options.assetsDir = NUMBER_ASSETS_DIR;
        options.seed = 7;
        devserver::AdNetworkSettings ads;
        ads.defaults.fillRate = fillRate;
        ads.defaults.latencyMs = 0;
        ads.defaults.seconds = 2;
        ads.defaults.skippable = false;
        devserver::AdUnitSettings open = ads.defaults;
        open.creativeKind = "image";
        open.seconds = 0;
        open.skippable = true;
        open.skipAfterSeconds = 0;
        ads.units["local-appopen"] = open;
        options.adNetwork = ads;
        server = std::make_unique<devserver::Server>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
    }
    int Run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        Options options;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.script = (dir / "script.txt").string();
        options.seed = 2;
        options.backend = server->BaseUrl();
        return GameApp(options).Run();
    }
    nlohmann::json Read(const std::string& name) {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in);
    }
    static int LoggedCount(const nlohmann::json& dump, const std::string& text) {
        int count = 0;
        for (const auto& line : dump["log"])
            count += line["text"].get<std::string>().find(text) != std::string::npos;
        return count;
    }
    static bool Logged(const nlohmann::json& dump, const std::string& text) {
        return LoggedCount(dump, text) > 0;
    }

    fs::path dir;
    std::unique_ptr<devserver::Server> server;
};

constexpr const char* kHammer = "Canvas/GamePanel/Bottom/PropPopOne";
constexpr const char* kHammerHint = "Canvas/GamePanel/Mask/HintBox/PropHint";
constexpr const char* kClose = "MaxAdOverlay/Ad/Close";

TEST_F(AdGameTest, ARewardedVideoWatchedToItsEndPaysOnce) {
    StartBackend(1.0);
    const std::string d = dir.string();
    ASSERT_EQ(Run("wait 4\n"
                  "dump " +
                  d +
                  "/opened.json\n"
                  "tap " +
                  std::string(kClose) +
                  "\n"  // the app-open ad after the login
                  "wait 1\n"
                  "tap " +
                  kHammer +
                  "\n"  // too little gold: a video first
                  "wait 0.5\n"
                  "tap " +
                  kHammer +
                  "\n"  // on the video: its click, never the prop
                  "dump " +
                  d +
                  "/playing.json\n"
                  "wait 2\n"
                  "tap " +
                  kClose +
                  "\n"
                  "wait 0.5\n"
                  "dump " +
                  d + "/paid.json\n"),
              0);
    const auto opened = Read("opened.json"), playing = Read("playing.json"),
               paid = Read("paid.json");
    EXPECT_TRUE(Logged(opened, "展示openAd成功")) << "the app-open ad after the login";
    EXPECT_TRUE(opened["texts"].contains("MaxAdOverlay/Ad/Creative/Title"));
    EXPECT_FALSE(playing["texts"].contains(kHammerHint)) << "no hammer before the video's end";
    EXPECT_TRUE(paid["texts"].contains(kHammerHint)) << "the hammer is armed, for free";
    EXPECT_TRUE(Logged(paid, "[Adjust]d: ad revenue")) << "impression revenue reached Adjust";
    EXPECT_EQ(paid["prefs"]["RewardShowCount"], 1);
    EXPECT_EQ(paid["prefs"]["OpenRewardAdTimes"], 1) << "counted by the close handler";
    EXPECT_EQ(paid["prefs"].value("gold__count_key", 0), 0) << "paid by the video, not with gold";
}

TEST_F(AdGameTest, WithoutFillsAVideoButtonSaysSoAndTheGamePlaysOn) {
    StartBackend(0.0);
    // A pair of 1s at the bottom left, nothing else that merges.
    std::ofstream(dir / "data" / "LoadData.json")
        << R"({"score": 0, "map": [1, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,)"
           R"( 19, 20, 21, 22, 23, 6, 7, 8, 5, 24]})";
    const std::string d = dir.string();
    ASSERT_EQ(Run("wait 4\n"
                  "tap " +
                  std::string(kHammer) +
                  "\n"
                  "wait 0.1\n"
                  "dump " +
                  d +
                  "/refused.json\n"
                  "tap-cell 0 0\n"
                  "wait 2\n"
                  "dump " +
                  d + "/after.json\n"),
              0);
    const auto refused = Read("refused.json"), after = Read("after.json");
    // "视频失败" in the device's English.
    EXPECT_EQ(refused["texts"]["Canvas/HintCanvas/HintView/Hint/Text"],
              "No video available right now. Please try again later.");
    EXPECT_FALSE(refused["texts"].contains(kHammerHint));
    EXPECT_FALSE(after["prefs"].contains("RewardShowCount")) << "no video was shown";
    EXPECT_GT(after["frame"].get<int>(), refused["frame"].get<int>() + 100)
        << "the frame loop runs on";
    EXPECT_EQ(after["board"][0], 2) << "the board still takes taps: " << after["board"];
}

// The app-open ad comes back with the foreground, at most once per 3 minutes. The wall
// clock runs a minute per second of game time here.
TEST_F(AdGameTest, TheAppOpenAdReturnsWithTheForegroundAfterItsInterval) {
    StartBackend(1.0);
    const int64_t start = KozuGames::Utils::GameUtils::CurrentTimeMillis();
    KozuGames::Utils::GameUtils::SetClock(
        [start] { return start + static_cast<int64_t>(engine::Time::timeAsDouble() * 60'000); });
    const std::string d = dir.string();
    const std::string close = std::string("tap ") + kClose + "\n";
    ASSERT_EQ(Run("wait 3\n" + close +
                  "wait 0.5\n"
                  "focus off\nframes 2\nfocus on\nwait 0.5\n"  // within 3 minutes
                  "dump " +
                  d +
                  "/soon.json\n"
                  "wait 3\n"
                  "focus off\nframes 2\nfocus on\nwait 0.5\n"  // past them
                  "dump " +
                  d + "/later.json\n" + close + "wait 0.5\n"),
              0);
    const std::string shown = "展示openAd成功";
    EXPECT_EQ(LoggedCount(Read("soon.json"), "SplashApplicationStateListener onForeground"), 1);
    EXPECT_EQ(LoggedCount(Read("soon.json"), shown), 1);
    const auto later = Read("later.json");
    EXPECT_EQ(LoggedCount(later, shown), 2);
    EXPECT_TRUE(later["texts"].contains("MaxAdOverlay/Ad/Creative/Title"));
}

}  // namespace
}  // namespace app
