// The revive window's countdown and its two ways out, and the game-over window.
#include <string>

#include "Engine/UI/Text.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Manager/TextLookup.h"
#include "Number/UI/Window/GameOverWindow.h"
#include "Number/UI/Window/ReviveWindow.h"
#include "WindowScene.h"

namespace Number::testing {
namespace {

// Videos are off by default, so the revive button acts at once; the derived fixture turns them on.
class ReviveTest : public WindowScene {
  protected:
    explicit ReviveTest(bool adShow = false) : WindowScene(adShow) {}
    // Runs no frame itself, so the tests below can count time from the moment of showing.
    ReviveWindow* ShowRevive() {
        view->ShowWindow(WindowType::Revive);
        return Window<ReviveWindow>(WindowType::Revive);
    }
};

class ReviveVideoTest : public ReviveTest {
  protected:
    ReviveVideoTest() : ReviveTest(true) {}
};

TEST_F(ReviveTest, CountsDownFromTenAndOpensGameOverAtTenSeconds) {
    data->gameConfig.set_IsNewGamePlay(false);
    ReviveWindow* window = ShowRevive();
    // A process killed now starts a fresh board.
    EXPECT_EQ(Stored(SavedKeys::NewGamePlayKey), 0);
    std::vector<std::string> digits;
    // Each pass takes 60 frames: one to read the digit and 59 to finish the second. The last pass
    // stops a frame short, at 9 * 60 + 59 = 599 frames, so the single frame after the loop is the
    // 600th and completes ten seconds.
    for (int second = 0; second < 10; ++second) {
        Frames(1);
        digits.push_back(window->text->text());
        Frames(second < 9 ? 59 : 58);
    }
    EXPECT_EQ(digits,
              (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_FALSE(IsOpen(WindowType::GameOver));  // 9.98 s
    Frames(1);
    EXPECT_TRUE(IsOpen(WindowType::GameOver));
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::Revive));
}

TEST_F(ReviveTest, RingTurnsOnceASecond) {
    ReviveWindow* window = ShowRevive();
    Seconds(3);
    // The angle is expected to accumulate without wrapping: three turns read as -1080, not 0.
    EXPECT_NEAR(window->rotate->localEulerAngles().z, -3 * 360.0f, 1);
}

TEST_F(ReviveTest, GiveUpAppearsAfterPointSixSecondsAndEndsTheGame) {
    ReviveWindow* window = ShowRevive();
    EXPECT_FALSE(window->gameOver->gameObject()->activeSelf());
    // The checks at 0.5 and 0.7 seconds bracket the moment at which the button appears.
    Seconds(0.5);
    EXPECT_FALSE(window->gameOver->gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(window->gameOver->gameObject()->activeSelf());
    Tap("ReviveWindow/Content/GameOver");
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::Revive));
    EXPECT_TRUE(IsOpen(WindowType::GameOver));
    EXPECT_EQ(Stored(SavedKeys::NewGamePlayKey), 0);
}

TEST_F(ReviveTest, ReviveWithoutVideosStopsTheCountdown) {
    ShowRevive();
    Seconds(1);
    Tap("ReviveWindow/Content/Look");
    Seconds(1);
    EXPECT_EQ(Stored(SavedKeys::NewGamePlayKey), 1);  // the board goes on, saved shuffled
    // Thirteen seconds have now passed since the window was shown, so a countdown that was still
    // running would have opened the game-over window.
    Seconds(11);
    EXPECT_FALSE(IsOpen(WindowType::Revive));
    EXPECT_FALSE(IsOpen(WindowType::GameOver));
}

TEST_F(ReviveVideoTest, RefusedVideoLeavesTheCountdownRunning) {
    ShowRevive();
    Seconds(1);
    Tap("ReviveWindow/Content/Look");
    EXPECT_EQ(hints->CurrentText(), CashText("视频失败"));
    EXPECT_TRUE(IsOpen(WindowType::Revive));
    // Together with the first second this makes 10.5, just past the limit. A refusal that paused
    // or restarted the countdown would fail the next check.
    Seconds(9.5);
    EXPECT_TRUE(IsOpen(WindowType::GameOver));
}

TEST_F(ReviveVideoTest, AcceptedVideoStopsTheCountdownAndRevivesWhenWatched) {
    // The ads must be ready before the tap. They record the requested placement, and the video
    // counts as watched only when the test calls Finish().
    auto ads = UseReadyAds();
    ShowRevive();
    Seconds(1);
    Tap("ReviveWindow/Content/Look");
    // Comparing the whole list also proves that one tap asks for one video.
    ASSERT_EQ(ads->placements, std::vector<std::string>{"Revive"});
    Seconds(12);  // the player watches for a while; no game over meanwhile
    EXPECT_TRUE(IsOpen(WindowType::Revive));
    EXPECT_FALSE(IsOpen(WindowType::GameOver));
    ads->Finish();
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::Revive));
    EXPECT_EQ(Stored(SavedKeys::NewGamePlayKey), 1);
}

TEST_F(ReviveTest, GameOverShowsTheRunAndRestartStartsAFreshBoard) {
    // This is an id, not the number on the tile; the window's item must carry the same id.
    data->gameConfig.set_HighestId(9);
    data->gameConfig.SetScore(340);
    auto* window = Open<GameOverWindow>(WindowType::GameOver);
    EXPECT_EQ(window->item->typeId(), 9);
    EXPECT_EQ(window->score->text(), "340");
    EXPECT_EQ(window->highestScore->text(), std::to_string(data->gameConfig.Trophy()));
    Tap("GameOverWindow/Content/Restart");
    // Checked before any time passes: the tap itself resets the score, while the window still
    // needs time to close.
    EXPECT_EQ(data->gameConfig.Score(), 0);  // a fresh board
    EXPECT_EQ(Stored(SavedKeys::NewGamePlayKey), 1);
    Seconds(0.5);
    EXPECT_FALSE(IsOpen(WindowType::GameOver));
}

}  // namespace
}  // namespace Number::testing
