// The autoplay bot's hand on the windows: when a puzzle window has been open for a moment
// it taps the button a hurried player would (take the small award, revive, restart, close),
// so `--autoplay` can play on through level-ups, new numbers and game overs.
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/MonoBehaviour.h"

namespace Number {

class WindowAutoanswer : public engine::MonoBehaviour {
  public:
    // Game time a window stays up before the tap; the award buttons need the opening
    // motion to have ended.
    float answerDelaySeconds = 0.6f;
    // While it answers true (an ad is on screen) no window is answered.
    std::function<bool()> paused;

    void Update() override;

    int answered() const { return answered_; }

  private:
    std::string open_;  // the window being waited on
    float openSeconds_ = 0;
    int answered_ = 0;
};

// The button path, below the window, that the bot taps; empty for an unknown window.
std::string AutoanswerButton(const std::string& windowName);

}  // namespace Number
