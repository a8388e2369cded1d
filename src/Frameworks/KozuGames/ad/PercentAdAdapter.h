// The strategy that draws one network by weight (`percentWeight`) when the ad layer starts
// and serves everything through it until the app starts again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace KozuGames::ad {

class PercentAdAdapter : public IAdAdapter, public IAdapterFactory {
  public:
    // Only the drawn configuration; none (and "InitializePercentAdError") when no
    // network has a positive weight.
    std::optional<std::vector<Config::AdConfig>> Init(
        const std::vector<Config::AdConfig>& adConfigs) override;
    IAdAdapter* GetAdapter() override { return this; }

    void init(const std::string& appID, const std::string& appKey,
              const Config::AdConfig& config) override;
    void preloadRewardVideoAd(
        bool vertical, AdLoadListenerPtr listener, bool isIgnoreReady = false,
        const std::optional<std::string>& rewardAdParams = std::nullopt) override;
    void preloadInterstitialAd(int width, int height, bool vertical, AdLoadListenerPtr listener,
                               bool isIgnoreReady = false) override;
    void hideBanner() override;
    void showBannerAd(int width, int height, bool showAtTop, AdShowListenerPtr listener) override;
    void showInterstitialAd(AdShowListenerPtr listener, const std::string& position) override;
    void showRewardVideo(AdShowListenerPtr listener, const std::string& position) override;
    bool canShowRewardAd() override;
    bool canShowInterstitialAd() override;
    void showNative(float x, float y, float width, float height,
                    const std::string& position) override;
    void hideNative() override;
    void showSplash() override;
    bool canShowHighInterstitialAdPrice(float price) override;
    bool canShowHighRewardAdPrice(float price) override;
    // The drawn network's configuration.
    std::optional<Config::AdConfig> getConfig() override { return currAdConfig; }
    bool canShowImageInterstitialAd() override;
    void showImageInterstitialAd(AdShowListenerPtr listener, const std::string& position) override;
    void preloadImageInterstitialAd(bool isIgnoreReady = false) override;

  private:
    // The drawn network when its adapter exists and its configuration allows the flag.
    IAdAdapter* ServingWith(bool Config::AdConfig::*flag) const;
    IAdAdapter* ServingImageInterstitials() const;

    std::optional<Config::AdConfig> currAdConfig;
    // Absent when no adapter has the drawn network's name.
    std::unique_ptr<IAdAdapter> currAdapter;
};

}  // namespace KozuGames::ad
