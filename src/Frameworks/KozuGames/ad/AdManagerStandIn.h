// What the game needs of the ad manager: availability checks and show calls for rewarded
// videos, interstitials and the app-open ad, with results coming back through an
// AdShowListener on the main thread. This base class is the manager with no ad adapter:
// no ad is ever ready and the show calls only log. The real ad manager derives from it
// (or wraps itself in a subclass) and is installed with the puzzle's
// LocalAdManager::SetAdManager.
#pragma once

#include <string>

#include "Frameworks/KozuGames/ad/AdShowListener.h"

namespace KozuGames::ad {

class AdManagerStandIn {
  public:
    virtual ~AdManagerStandIn() = default;

    virtual bool canShowRewardAd(bool needLoad);
    virtual void ShowRewardBasedVideoWithKey(AdShowListener listener, const std::string& position);
    virtual bool canShowInterstitialAd();
    virtual void ShowInterstitialWithKey(AdShowListener listener, const std::string& position);
    virtual bool canShowImageInterstitialAd();
    virtual void ShowImageInterstitialWithKey(AdShowListener listener, const std::string& position);
    // The app-open ad.
    virtual void showSplash();
};

}  // namespace KozuGames::ad
