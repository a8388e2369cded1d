// The leaderboard facade. Android builds have no game-center service, so every call is
// an accepted no-op and the score reads 0; the login panel and the game windows call it
// unconditionally.
#pragma once

namespace KozuGames::android {

class GameCenterCtl {
  public:
    GameCenterCtl() = delete;

    static void LoginGameCenter() {}
    static void UploadScore(int /*score*/) {}
    static void ShowLeaderBoard() {}
    static void GetScoreData() {}
    static int GetScore() { return 0; }
};

}  // namespace KozuGames::android
