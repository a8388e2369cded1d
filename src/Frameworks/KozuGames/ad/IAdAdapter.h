// One node of the ad layer's adapter tree: a network (the mediation adapter, the test
// network) or a strategy that combines networks. The ad manager talks to the root only.
// Listeners are shared: a network keeps one until its ad has loaded or closed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/Config/AdConfig.h"
#include "Frameworks/KozuGames/ad/AdLoadListener.h"
#include "Frameworks/KozuGames/ad/AdShowListener.h"

namespace KozuGames::ad {

using AdLoadListenerPtr = std::shared_ptr<AdLoadListener>;
using AdShowListenerPtr = std::shared_ptr<AdShowListener>;

class IAdAdapter {
  public:
    virtual ~IAdAdapter() = default;

    virtual void init(const std::string& appID, const std::string& appKey,
                      const Config::AdConfig& config) = 0;
    virtual void preloadRewardVideoAd(
        bool vertical, AdLoadListenerPtr listener, bool isIgnoreReady = false,
        const std::optional<std::string>& rewardAdParams = std::nullopt) = 0;
    virtual void preloadInterstitialAd(int width, int height, bool vertical,
                                       AdLoadListenerPtr listener, bool isIgnoreReady = false) = 0;
    virtual void hideBanner() = 0;
    virtual void showBannerAd(int width, int height, bool showAtTop,
                              AdShowListenerPtr listener) = 0;
    virtual void showInterstitialAd(AdShowListenerPtr listener, const std::string& position) = 0;
    virtual void showRewardVideo(AdShowListenerPtr listener, const std::string& position) = 0;
    virtual bool canShowRewardAd() = 0;
    virtual bool canShowInterstitialAd() = 0;
    // A screen rectangle in pixels.
    virtual void showNative(float x, float y, float width, float height,
                            const std::string& position) = 0;
    virtual void hideNative() = 0;
    virtual void showSplash() = 0;
    virtual bool canShowHighInterstitialAdPrice(float price) = 0;
    virtual bool canShowHighRewardAdPrice(float price) = 0;
    // None for a strategy that is not one network.
    virtual std::optional<Config::AdConfig> getConfig() = 0;
    virtual bool canShowImageInterstitialAd() = 0;
    virtual void showImageInterstitialAd(AdShowListenerPtr listener,
                                         const std::string& position) = 0;
    virtual void preloadImageInterstitialAd(bool isIgnoreReady = false) = 0;
};

// Builds an adapter tree from the configured networks.
class IAdapterFactory {
  public:
    virtual ~IAdapterFactory() = default;

    // The configurations taken up, or none when the tree could not be built.
    virtual std::optional<std::vector<Config::AdConfig>> Init(
        const std::vector<Config::AdConfig>& adConfigs) = 0;
    virtual IAdAdapter* GetAdapter() = 0;
};

}  // namespace KozuGames::ad
