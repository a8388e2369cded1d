// What the reward buttons of the windows share: a reward that is granted after a
// rewarded video when the game shows videos (GameStatusConfig::adShow), or at once when it
// does not, and the coin flight that pays gold into the counter.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

namespace Number {

class SimplenessButton;

class WindowRewards {
  public:
    // With adShow, asks for a rewarded video at `placement` and runs `reward` when it has
    // been watched, unless `owner` (the window that asked) is destroyed by then; without,
    // runs `reward` now. Returns false when the video was refused (the ad facade has shown
    // its tip and nothing else happens).
    static bool GrantAfterVideo(const engine::Object& owner, const std::string& placement,
                                std::function<void()> reward);
    // Flies coins from `from` to the gold counter; `gold` is added when they arrive.
    static void FlyGold(const engine::RectTransform* from, int gold);
    // The pair of award buttons the windows share: `video` pays ten times the award after a
    // rewarded video at `placement`, `plain` pays the award; both then run `close`. The award
    // is read at the tap, so it may change while the window is shown. `owner` is the window
    // that holds the buttons.
    static void WireAwardButtons(const engine::Object& owner, SimplenessButton* video,
                                 SimplenessButton* plain, const std::string& placement,
                                 const int* award, std::function<void()> close);
    // "+<award>" beside its coin: five spaces keep the coin's side clear. A mirrored window
    // has the coin on the right, and there the spaces are no-break ones, which a line keeps
    // at its end.
    static std::string GoldAwardText(int award, bool coinOnTheRight);
    // Whether rewards wait for a video.
    static bool AdShow();
};

}  // namespace Number
