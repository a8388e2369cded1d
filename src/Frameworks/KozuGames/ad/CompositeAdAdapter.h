// The strategy that keeps every configured network, in configuration order, and asks each
// in turn: a show goes to the first network that has an ad ready, a load to every network
// that serves the kind.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace KozuGames::ad {

class CompositeAdAdapter : public IAdAdapter, public IAdapterFactory {
  public:
    // Networks without an adapter are logged and left out; the result is the whole input.
    std::optional<std::vector<Config::AdConfig>> Init(
        const std::vector<Config::AdConfig>& adConfigs) override;
    IAdAdapter* GetAdapter() override { return this; }
    // The first network whose configuration has this key, or null.
    IAdAdapter* GetAdAdapter(const std::string& adID) const;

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
    std::optional<Config::AdConfig> getConfig() override { return std::nullopt; }
    bool canShowImageInterstitialAd() override;
    void showImageInterstitialAd(AdShowListenerPtr listener, const std::string& position) override;
    void preloadImageInterstitialAd(bool isIgnoreReady = false) override;

  private:
    std::vector<std::unique_ptr<IAdAdapter>> _adAdapters;
};

}  // namespace KozuGames::ad
