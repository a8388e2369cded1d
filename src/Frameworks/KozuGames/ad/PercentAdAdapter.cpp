/*
 * Draws one network by weight in Init, builds its adapter and forwards later ad calls to it. The
 * draw is held in currAdConfig and currAdapter, which the two Serving helpers turn into one
 * answer: the adapter to use, or null when the requested format is not offered. A null answer
 * makes a preload, show or hide do nothing and a canShow query return false. Init has to run
 * first, because until then there is no adapter and requests end in that same null answer.
 */
#include "Frameworks/KozuGames/ad/PercentAdAdapter.h"

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/ad/AdConstant.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace KozuGames::ad {

using Config::AdConfig;

// weights[i] is taken from adConfigs[i], so the drawn index picks the matching configuration: with
// weights 0, 70 and 30, a draw of 1 selects the second entry. A failed draw returns before either
// field is touched, so the outcome of an earlier successful call stays in place.
std::optional<std::vector<AdConfig>> PercentAdAdapter::Init(
    const std::vector<AdConfig>& adConfigs) {
    std::vector<int> weights;
    weights.reserve(adConfigs.size());
    for (const AdConfig& config : adConfigs)
        weights.push_back(config.PercentWeight());
    const int index = Utils::GameUtils::WeightRandom(weights);
    if (index < 0) {
        engine::Debug::Log("Initialize PercentAd failed");
        tracking::DataTrackingManager::Instance()->trackEvent("InitializePercentAdError");
        return std::nullopt;
    }
    currAdConfig = adConfigs[static_cast<size_t>(index)];
    engine::Debug::Log("Initialize PercentAd success :" + currAdConfig->adID);
    tracking::DataTrackingManager::Instance()->trackEvent("InitializePercentAd",
                                                          {{"ChoseAd", currAdConfig->adID}});
    // The adapter can come back null; Init still returns the drawn configuration, and later
    // requests then do nothing. currAdConfig is set before this because the helpers read it
    // whenever currAdapter is non-null.
    currAdapter = AdConstant::CreateAdapter(*currAdConfig);
    return std::vector<AdConfig>{*currAdConfig};
}

// Taking a pointer to a bool member lets one helper cover the reward, interstitial, banner, native
// and splash switches. The adapter is tested first: it is set after currAdConfig, so a non-null
// adapter means the optional holds a value. currAdapter keeps ownership of the returned pointer.
IAdAdapter* PercentAdAdapter::ServingWith(bool AdConfig::*flag) const {
    return currAdapter && (*currAdConfig).*flag ? currAdapter.get() : nullptr;
}

// Image interstitials are recognised by a filled unit ID, not by a switch of their own.
IAdAdapter* PercentAdAdapter::ServingImageInterstitials() const {
    return currAdapter && !currAdConfig->imageInterstitialID.empty() ? currAdapter.get() : nullptr;
}

void PercentAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}

void PercentAdAdapter::preloadRewardVideoAd(bool vertical, AdLoadListenerPtr listener,
                                            bool isIgnoreReady,
                                            const std::optional<std::string>& rewardAdParams) {
    // With no serving adapter the listener is dropped and hears nothing from here.
    if (IAdAdapter* adapter = ServingWith(&AdConfig::enableReward))
        adapter->preloadRewardVideoAd(vertical, std::move(listener), isIgnoreReady, rewardAdParams);
}

void PercentAdAdapter::preloadInterstitialAd(int width, int height, bool vertical,
                                             AdLoadListenerPtr listener, bool isIgnoreReady) {
    if (IAdAdapter* adapter = ServingWith(&AdConfig::enableInterstitial))
        adapter->preloadInterstitialAd(width, height, vertical, std::move(listener), isIgnoreReady);
}

void PercentAdAdapter::preloadImageInterstitialAd(bool isIgnoreReady) {
    if (ServingWith(&AdConfig::enableInterstitial) && ServingImageInterstitials())
        currAdapter->preloadImageInterstitialAd(isIgnoreReady);
}

void PercentAdAdapter::hideBanner() {
    if (IAdAdapter* adapter = ServingWith(&AdConfig::enableBanner))
        adapter->hideBanner();
}

void PercentAdAdapter::showBannerAd(int width, int height, bool showAtTop,
                                    AdShowListenerPtr listener) {
    if (IAdAdapter* adapter = ServingWith(&AdConfig::enableBanner))
        adapter->showBannerAd(width, height, showAtTop, std::move(listener));
}

void PercentAdAdapter::showInterstitialAd(AdShowListenerPtr listener, const std::string& position) {
    IAdAdapter* adapter = ServingWith(&AdConfig::enableInterstitial);
    // Readiness is asked again at show time, so a call made without a prior canShow check ends
    // quietly when the network has nothing loaded.
    if (adapter && adapter->canShowInterstitialAd())
        adapter->showInterstitialAd(std::move(listener), position);
}

void PercentAdAdapter::showRewardVideo(AdShowListenerPtr listener, const std::string& position) {
    IAdAdapter* adapter = ServingWith(&AdConfig::enableReward);
    if (adapter && adapter->canShowRewardAd())
        adapter->showRewardVideo(std::move(listener), position);
}

void PercentAdAdapter::showImageInterstitialAd(AdShowListenerPtr listener,
                                               const std::string& position) {
    IAdAdapter* adapter = ServingImageInterstitials();
    if (adapter && adapter->canShowImageInterstitialAd())
        adapter->showImageInterstitialAd(std::move(listener), position);
}

void PercentAdAdapter::showNative(float x, float y, float width, float height,
                                  const std::string& position) {
    if (IAdAdapter* adapter = ServingWith(&AdConfig::enableNative))
        adapter->showNative(x, y, width, height, position);
}

void PercentAdAdapter::hideNative() {
    if (IAdAdapter* adapter = ServingWith(&AdConfig::enableNative))
        adapter->hideNative();
}

void PercentAdAdapter::showSplash() {
    if (IAdAdapter* adapter = ServingWith(&AdConfig::enableSplash))
        adapter->showSplash();
}

bool PercentAdAdapter::canShowRewardAd() {
    IAdAdapter* adapter = ServingWith(&AdConfig::enableReward);
    return adapter && adapter->canShowRewardAd();
}

bool PercentAdAdapter::canShowInterstitialAd() {
    IAdAdapter* adapter = ServingWith(&AdConfig::enableInterstitial);
    return adapter && adapter->canShowInterstitialAd();
}

bool PercentAdAdapter::canShowImageInterstitialAd() {
    IAdAdapter* adapter = ServingImageInterstitials();
    return adapter && adapter->canShowImageInterstitialAd();
}

// The price comparison is left to the network's adapter; with rewards switched off the answer is
// false without asking it.
bool PercentAdAdapter::canShowHighRewardAdPrice(float price) {
    IAdAdapter* adapter = ServingWith(&AdConfig::enableReward);
    return adapter && adapter->canShowHighRewardAdPrice(price);
}

bool PercentAdAdapter::canShowHighInterstitialAdPrice(float price) {
    IAdAdapter* adapter = ServingWith(&AdConfig::enableInterstitial);
    return adapter && adapter->canShowHighInterstitialAdPrice(price);
}

}  // namespace KozuGames::ad
