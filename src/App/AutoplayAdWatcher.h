// The `--autoplay` bot's hand on the ads: a rewarded video it asked for is watched to its
// end and then closed with its close button; any other full-screen ad it meets (an
// interstitial, the app-open ad) is closed as soon as it may be. While an ad is on screen
// the bot neither merges nor answers windows (AdOnScreen).
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace app {

class AutoplayAdWatcher : public engine::MonoBehaviour {
  public:
    static constexpr const char* kCloseButtonPath = "MaxAdOverlay/Ad/Close";

    static AutoplayAdWatcher* Create();
    static bool AdOnScreen();

    void Update() override;

    int closed() const { return closed_; }

  private:
    int closed_ = 0;
};

}  // namespace app
