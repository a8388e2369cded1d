// Draws the simulated SDK's full-screen ad (rewarded, interstitial, app-open) in the game
// window, by code, on its own canvas above everything: the creative, a countdown, a bar of
// the time played, and a close button once the ad may be closed. The whole screen takes
// the pointer while the ad is up, so a tap reaches the ad (as its click) and never the
// game below; the close button closes it. While a video is up, AdScreenState says so,
// for the game's audio to duck.
//
// Paths: "MaxAdOverlay/Ad" (the backdrop; a tap on it is a click on the ad),
// "MaxAdOverlay/Ad/Creative", "MaxAdOverlay/Ad/Countdown", "MaxAdOverlay/Ad/Progress",
// "MaxAdOverlay/Ad/Close".
#pragma once

#include <string>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Optional::Max {

struct MaxShownAd;

class MaxAdOverlay : public engine::MonoBehaviour {
  public:
    static constexpr const char* kObjectName = "MaxAdOverlay";
    static constexpr int kSortingOrder = 31000;  // above the game's screens and toasts

    // Builds the overlay on a persistent object; it shows whatever ad the SDK has on screen.
    static MaxAdOverlay* Create();

    // The countdown as shown ("Reward in 12 s", "Close in 3 s", "9 s", "Reward granted").
    static std::string CountdownText(const MaxShownAd& ad);

    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::GameObject* ad_ = nullptr;
    engine::GameObject* close_ = nullptr;
    engine::GameObject* progress_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* countdown_ = nullptr;
};

}  // namespace Optional::Max
