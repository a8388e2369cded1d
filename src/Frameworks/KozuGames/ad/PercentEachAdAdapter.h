// The strategy that keeps every configured network and draws one by weight
// (`percentWeight`) for each show, among the networks that can serve it, so consecutive
// videos can come from different networks in proportion to their weights.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace KozuGames::ad {

class PercentEachAdAdapter : public IAdAdapter, public IAdapterFactory {
  public:
    // Networks without an adapter are logged and left out; the result is the whole input.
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
    std::optional<Config::AdConfig> getConfig() override { return std::nullopt; }
    bool canShowImageInterstitialAd() override;
    void showImageInterstitialAd(AdShowListenerPtr listener, const std::string& position) override;
    void preloadImageInterstitialAd(bool isIgnoreReady = false) override;

  private:
    using Available = std::vector<IAdAdapter*>;
    template <class Predicate>
    Available ChildrenWhere(Predicate predicate) const;
    // Draws among `available` by their weights, or among all children by `weights`
    // without a list; null (and "InitializePercentEachAdError") when the draw is empty.
    IAdAdapter* getRandomAdAdapter(const std::optional<Available>& available,
                                   const std::string& tag);

    std::vector<int> weights;
    std::vector<std::unique_ptr<IAdAdapter>> _adAdapters;
};

}  // namespace KozuGames::ad
