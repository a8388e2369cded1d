// The test network (network key "debug"): every ad is ready at once, and a show closes
// at once with the kind's unit id and no value, so a game or a test can run the whole ad
// path without a mediation SDK. Loads, the banner, the native ad and the app-open ad only
// log. Registered under "DebugAdAdapter" from the start.
#pragma once

#include <optional>
#include <string>

#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace KozuGames::ad {

class DebugAdAdapter : public IAdAdapter {
  public:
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
    std::optional<Config::AdConfig> getConfig() override { return config_; }
    bool canShowImageInterstitialAd() override { return true; }
    void showImageInterstitialAd(AdShowListenerPtr listener, const std::string& position) override;
    void preloadImageInterstitialAd(bool isIgnoreReady = false) override;

  private:
    std::optional<Config::AdConfig> config_;
};

}  // namespace KozuGames::ad
