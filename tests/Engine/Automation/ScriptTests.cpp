#include <gtest/gtest.h>

#include "../Core/SceneFixture.h"
#include "Engine/Automation/AutomationDump.h"
#include "Engine/Automation/ScriptRunner.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"

namespace engine {
namespace {

TEST(ScriptParseTest, AcceptsEveryCommand) {
    auto result = ParseScript(
        "# a comment\n"
        "wait 0.5\n"
        "frames 3   # trailing comment\n"
        "tap Canvas/Game Panel/Start\n"
        "tap-cell 2 4\r\n"
        "down 10 20\nmove 11.5 20\nup 12 20\n"
        "focus off\n"
        "\n"
        "screenshot out/shot.png\n"
        "dump out/state.json\n"
        "quit");
    ASSERT_TRUE(result.ok()) << result.error;
    // Thirteen lines of text give eleven commands: the comment line and the blank line yield none.
    ASSERT_EQ(result.commands.size(), 11u);
    EXPECT_DOUBLE_EQ(result.commands[0].seconds, 0.5);
    EXPECT_EQ(result.commands[1].count, 3);
    // The path has a space in it, so tap takes the rest of the line and not just one word.
    EXPECT_EQ(result.commands[2].text, "Canvas/Game Panel/Start");
    EXPECT_EQ(result.commands[3].x, 2);
    // This line ends in "\r\n"; a plain 4 shows that the carriage return does not stick to the
    // last argument.
    EXPECT_EQ(result.commands[3].y, 4);
    EXPECT_EQ(result.commands[5].x, 11.5f);
    EXPECT_FALSE(result.commands[7].on);
    EXPECT_EQ(result.commands[9].line, 12);
}

TEST(ScriptParseTest, RefusesBadLinesWithTheirNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    for (Case c :
         {Case{"jump 3", "line 1: unknown command \"jump\""},
          Case{"frames 1\nwait -1", "line 2: wait takes"},
          Case{"frames 1.5", "line 1: frames takes"}, Case{"tap", "line 1: tap needs"},
          Case{"down 1", "line 1: down takes"},
          Case{"tap-cell 1.5 2", "line 1: tap-cell takes whole"},
          Case{"focus maybe", "line 1: focus takes"}, Case{"wait nan", "line 1: wait takes"},
          Case{"wait 1e300", "line 1: wait takes"}, Case{"wait 3600.5", "line 1: wait takes"},
          Case{"frames 1000001", "line 1: frames takes"}, Case{"quit now", "line 1: quit takes"}}) {
        auto result = ParseScript(c.script);
        EXPECT_FALSE(result.ok()) << c.script;
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
        EXPECT_TRUE(result.commands.empty());
    }
}

class ScriptRunnerTest : public SceneFixture {
  protected:
    // Runs the script to its end, returning every frame's events.
    std::vector<std::vector<InputEvent>> Run(ScriptRunner& runner, int maxFrames = 1000) {
        std::vector<std::vector<InputEvent>> frames;
        for (int i = 0; i < maxFrames; ++i) {
            std::vector<InputEvent> events;
            // The runner fills in the events before the tick that consumes them. When it returns
            // false the loop ends without a tick, so that last call adds no frame to the result.
            if (!runner.BeforeFrame(events))
                break;
            loop.Tick(1.0 / 60.0, events);
            runner.AfterFrame(1.0 / 60.0);
            frames.push_back(events);
        }
        return frames;
    }
};

TEST_F(ScriptRunnerTest, TapPressesThenReleasesAtTheObjectCentre) {
    Screen::SetSize(1080, 1920);
    GameObject* root = GameObject::Create("Canvas");
    root->transform()->SetRootOverride(Matrix2D::TRS({540, 960}, 0, {1, 1}), {1080, 1920});
    GameObject* button = GameObject::Create("Button", root);
    button->transform()->set_anchoredPosition({100, 400});
    auto parsed = ParseScript("frames 2\ntap Canvas/Button\nwait 0.1\n");
    ScriptRunner runner(parsed.commands, {});
    auto frames = Run(runner);
    // Two frames of waiting, two for the tap (press, then release), and 0.1 s at 60 frames a
    // second, which is six.
    ASSERT_EQ(frames.size(), 2u + 2u + 6u);
    ASSERT_EQ(frames[2].size(), 1u);
    EXPECT_EQ(frames[2][0].type, InputEvent::Type::PointerDown);
    // The button's centre is at 540 + 100 = 640 and 960 + 400 = 1360 with y up; counted from the
    // top, y is 1920 - 1360 = 560.
    EXPECT_EQ(frames[2][0].position, (Vector2{640, 560}));  // y down
    EXPECT_EQ(frames[3][0].type, InputEvent::Type::PointerUp);
    EXPECT_FALSE(runner.failed());
}

TEST_F(ScriptRunnerTest, MissingObjectOrBoardStopsTheScript) {
    // The trailing "frames 5" would yield five frames if the runner carried on after the failure,
    // so an empty result proves that it stopped.
    for (const char* script : {"tap Nowhere/Button\nframes 5", "tap-cell 0 0\nframes 5"}) {
        ScriptRunner runner(ParseScript(script).commands, {});
        EXPECT_TRUE(Run(runner).empty());
        EXPECT_TRUE(runner.failed());
    }
    GameObject::Create("Hidden")->SetActive(false);
    ScriptRunner hidden(ParseScript("tap Hidden").commands, {});
    Run(hidden);
    EXPECT_TRUE(hidden.failed());
}

TEST_F(ScriptRunnerTest, DumpHasEveryKey) {
    LogCapture log;
    Debug::LogWarning("careful");
    std::string written;
    AutomationHooks hooks;
    hooks.dump = [&](const std::string&) {
        DumpSources sources;
        sources.log = &log;
        sources.texts = [] {
            return std::vector<std::pair<std::string, std::string>>{{"Canvas/Title", "Hi"}};
        };
        written = BuildDump(sources).dump();
        return true;
    };
    ScriptRunner runner(ParseScript("frames 3\ndump x.json").commands, hooks);
    Run(runner);
    auto dump = nlohmann::ordered_json::parse(written);
    std::vector<std::string> keys;
    for (auto& [key, value] : dump.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"time", "frame", "board", "prefs", "panels", "windows",
                                        "uiWindows", "ledger", "ads", "texts", "log"}));
    EXPECT_EQ(dump["frame"], 3);
    EXPECT_EQ(dump["texts"]["Canvas/Title"], "Hi");
    EXPECT_EQ(dump["log"][0]["level"], "warning");
    EXPECT_EQ(dump["log"][0]["text"], "careful");
}

}  // namespace
}  // namespace engine
