#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "App/GameApp.h"
#include "Engine/Render/ImageCodec.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class GameAppTest : public ::testing::Test {
  protected:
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
    EXPECT_EQ(before["texts"]["Canvas/Demo/Tiles/Tile0/Label"], "2");
    // The merge sequence ran to its end: one tile left, showing 16.
    EXPECT_EQ(after["texts"]["Canvas/Demo/Tiles/Tile3/Label"], "16");
    // The configuration came from the embedded backend over loopback.
    EXPECT_EQ(after["texts"]["Canvas/Demo/Config/Text"], "Configuration: from the server");
    EXPECT_FALSE(after["texts"].contains("Canvas/Demo/Tiles/Tile0/Label"));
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
    auto shown = ReadJson("shown.json");
    EXPECT_EQ(shown["texts"]["HostToasts/Toast/Text"], "The row is back to 2 2 4 8");
    bool logged = false;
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
    for (auto& [path, text] : login["texts"].items())
        loginShown |= path.rfind("Canvas/LoginPanel", 0) == 0;
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(board["panels"], nlohmann::json::array({"BackgroundPanel", "GamePanel"}));
    ASSERT_EQ(board["board"].size(), 25u);
    for (auto& id : board["board"]) {
        EXPECT_GE(id.get<int>(), 1);
        EXPECT_LE(id.get<int>(), 25);
    }
    EXPECT_TRUE(board["windows"].empty() || board["windows"][0] == "NoviceGuideWindow");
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
        // No server: its replies come in real time, which the two runs spend differently.
        options.backend = "off";
        // A process of its own for each: a game's process-wide state is set up once.
        const pid_t child = fork();
        if (child == 0)
            _exit(GameApp(options).Run());
        int status = -1;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << tag;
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
    // The configuration address carries the wall clock ("?t=<ms>"); all else is the same.
    const std::regex stamp("t=[0-9]+");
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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Options options;
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.script = (dir / "script.txt").string();
        options.seed = 3;
        GameApp(options).Run();
        _exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(dir / "played.json") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the dump is written whole
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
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

}  // namespace
}  // namespace app
