// A strategy that loads ad placements in turn, one placement per load request, wrapping
// after the last; a placement is loaded by its network's placement-level operations
// (IQueueAdAdapter). It serves no shows. No configuration builds it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/ad/AdPlacementConfig.h"
#include "Frameworks/KozuGames/ad/AdPlacementInstance.h"
#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace KozuGames::ad {

class QueueAdAdapter : public IAdAdapter {
  public:
    // Files the rewarded and interstitial placements (banners are ignored) and builds one
    // network adapter per network key named, configured with that network's units.
    void init(int interstitialCacheSize, int rewardCacheSize,
              const std::vector<AdPlacementConfig>& placementConfigs);

    void init(const std::string& appID, const std::string& appKey,
              const Config::AdConfig& config) override;
    // Loads the next rewarded placement.
    void preloadRewardVideoAd(
        bool vertical, AdLoadListenerPtr listener, bool isIgnoreReady = false,
        const std::optional<std::string>& rewardAdParams = std::nullopt) override;
    // Loads the next interstitial placement.
    void preloadInterstitialAd(int width, int height, bool vertical, AdLoadListenerPtr listener,
                               bool isIgnoreReady = false) override;
    void hideBanner() override {}
    void showBannerAd(int, int, bool, AdShowListenerPtr) override {}
    void showInterstitialAd(AdShowListenerPtr, const std::string&) override {}
    void showRewardVideo(AdShowListenerPtr, const std::string&) override {}
    bool canShowRewardAd() override { return true; }
    bool canShowInterstitialAd() override { return true; }
    void showNative(float, float, float, float, const std::string&) override {}
    void hideNative() override {}
    void showSplash() override {}
    bool canShowHighInterstitialAdPrice(float price) override;
    bool canShowHighRewardAdPrice(float price) override;
    std::optional<Config::AdConfig> getConfig() override { return std::nullopt; }
    bool canShowImageInterstitialAd() override { return false; }
    void showImageInterstitialAd(AdShowListenerPtr, const std::string&) override {}
    void preloadImageInterstitialAd(bool = false) override {}
    void showHighPrice(AdShowListenerPtr listener, const std::string& position);

    // The network adapter filed under a key, or null.
    IAdAdapter* GetAdAdapter(const std::string& adID) const;

  private:
    // Loads `placements[index]` through its network and moves the index on.
    void LoadNext(const std::vector<AdPlacementConfig>& placements, int& index,
                  const AdLoadListenerPtr& listener, bool rewarded);

    int interstitialCacheSize = 0;
    int rewardCacheSize = 0;
    std::map<std::string, std::unique_ptr<IAdAdapter>> _adAdapters;
    // Per-placement load state, kept for networks that report it; nothing fills it yet.
    std::map<std::string, AdPlacementInstance> _rewardInstances;
    std::map<std::string, AdPlacementInstance> _interstitialInstances;
    std::vector<AdPlacementConfig> rewardConfigs;
    std::vector<AdPlacementConfig> interstitialConfigs;
    int currentRewardLoadIndex = 0;
    int currentInterstitialLoadIndex = 0;
};

}  // namespace KozuGames::ad
