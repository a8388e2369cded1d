// What the game's ad facade asks of the ad manager: readiness checks, show calls for
// rewarded videos, interstitials and image interstitials, and the app-open ad, with results
// coming back through an AdShowListener on the main thread. This base class forwards each
// call to the shared AdManager; tests derive from it to script the answers and install the
// fake with the puzzle's LocalAdManager::SetAdManager.
#pragma once

#include <string>

#include "Frameworks/KozuGames/ad/AdShowListener.h"

namespace KozuGames::ad {

class AdManagerAccess {
  public:
    virtual ~AdManagerAccess() = default;

    // With `trackingEvent` the check is tracked (and may start a load).
    virtual bool canShowRewardAd(bool trackingEvent);
    virtual void ShowRewardBasedVideoWithKey(AdShowListener listener, const std::string& position);
    virtual bool canShowInterstitialAd();
    virtual void ShowInterstitialWithKey(AdShowListener listener, const std::string& position);
    virtual bool canShowImageInterstitialAd();
    virtual void ShowImageInterstitialWithKey(AdShowListener listener, const std::string& position);
    // The app-open ad.
    virtual void showSplash();
};

}  // namespace KozuGames::ad
