// The `--autoplay` bot on the assembled game: it answers the windows the game opens and
// plays on, and a board with nothing left to do ends the run instead of hanging it.
#include <gtest/gtest.h>

#include <fstream>

#include "../../Support/GameSceneFixture.h"
#include "Engine/Core/GameObject.h"
#include "Number/Game/BoardAutomation.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Other/WindowAutoanswer.h"

namespace Number {
namespace {

class AutoplayTest : public test::GameSceneFixture {
  protected:
    void WriteBoard(const char* json) { std::ofstream(dataDir.path() / "LoadData.json") << json; }
    bool done = false;
};

TEST_F(AutoplayTest, AnswersTheLevelUpWindowAndPlaysOn) {
    engine::PlayerPrefs::SetInt(SavedKeys::ExperiencePointKey, 999);  // the first merge levels up
    BuildAndEnter();
    const int goldBefore = data->gameConfig.Gold();
    BoardAutoplay* player = StartAutoplay(6, [this] { done = true; });
    auto* answer = player->gameObject()->GetComponent<WindowAutoanswer>();
    ASSERT_NE(answer, nullptr);
    Seconds(60);
    EXPECT_TRUE(done);
    EXPECT_TRUE(player->done());
    EXPECT_EQ(player->played(), 6);
    EXPECT_GE(answer->answered(), 1);
    EXPECT_GE(data->gameConfig.Gold(), goldBefore + 100);  // the small award was taken
    EXPECT_TRUE(ActiveWindowNames().empty());
}

TEST_F(AutoplayTest, EveryWindowHasAButtonTheBotCanReach) {
    BuildAndEnter();
    for (WindowBase* window : view->windows) {
        const std::string name = window->gameObject()->name();
        const std::string path = AutoanswerButton(name);
        ASSERT_FALSE(path.empty()) << name;
        EXPECT_NE(window->gameObject()->Find(path), nullptr) << name << "/" << path;
    }
}

TEST_F(AutoplayTest, ABoardWithNoMergeEndsTheRun) {
    // Alternating 1 and 2: no two equal neighbours.
    WriteBoard(R"({"score": 0, "map": [1,2,1,2,1, 2,1,2,1,2, 1,2,1,2,1, 2,1,2,1,2, 1,2,1,2,1]})");
    BuildAndEnter();
    BoardAutoplay* player = StartAutoplay(3, [this] { done = true; });
    player->stuckSeconds = 5;
    Seconds(30);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Number
