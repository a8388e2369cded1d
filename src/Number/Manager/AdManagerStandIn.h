// What the puzzle needs of the ad manager: availability checks and show calls for
// rewarded videos, interstitials and the app-open ad, with results coming back through an
// AdShowListener on the main thread. This base class is the manager with no ad adapter:
// no ad is ever ready and the show calls only log. The real ad manager derives from it
// (or wraps itself in a subclass) and is installed with LocalAdManager::SetAdManager.
#pragma once

#include <functional>
#include <string>

namespace Number {

// What the ad layer reports about a shown ad (for the cash layer's revenue tracking).
struct AdInfo {
    std::string network;
    std::string unitId;
    std::string placement;
    double revenue = 0;
};

struct AdShowListener {
    std::function<void()> onAdClicked;
    std::function<void()> onAdShown;
    std::function<void(const AdInfo&)> onAdClose;  // closed with its reward
    std::function<void()> onAdDismiss;             // closed without it
};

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

}  // namespace Number
