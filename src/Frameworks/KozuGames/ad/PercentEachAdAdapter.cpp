/*
 * Keeps an adapter for each usable network and spreads ad requests over them. Init fills
 * _adAdapters and weights side by side. A show first collects the networks that qualify with
 * ChildrenWhere, then lets getRandomAdAdapter draw one of them by weight and forwards the call to
 * it. Full-screen preloads for rewards and interstitials go to each network that is not ready,
 * while banner and native hides go to each network that serves the format. No draw is remembered,
 * so consecutive calls are independent of each other.
 */
#include "Frameworks/KozuGames/ad/PercentEachAdAdapter.h"

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/ad/AdConstant.h"
#include "Frameworks/KozuGames/ad/AdapterFlags.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace KozuGames::ad {

using Config::AdConfig;

// weights[i] must belong to _adAdapters[i], because a draw over weights is used as an index into
// _adAdapters. That is why a network without an adapter is skipped before either list grows: for
// weights 50, 30 and 20 where the second has no adapter, weights becomes 50, 20 and index 1 means
// the third network.
std::optional<std::vector<AdConfig>> PercentEachAdAdapter::Init(
    const std::vector<AdConfig>& adConfigs) {
    for (const AdConfig& config : adConfigs) {
        engine::Debug::Log("Initialize PEAd:" + config.adID);
        std::unique_ptr<IAdAdapter> adapter = AdConstant::CreateAdapter(config);
        if (!adapter) {
            engine::Debug::LogError("AdAdapter is Null![adID=" + config.adID + "]");
            continue;
        }
        _adAdapters.push_back(std::move(adapter));
        weights.push_back(config.PercentWeight());
    }
    return adConfigs;
}

// Returns borrowed pointers in Init order; _adAdapters still owns the adapters, so the list is
// meant for immediate use and not for keeping.
template <class Predicate>
PercentEachAdAdapter::Available PercentEachAdAdapter::ChildrenWhere(Predicate predicate) const {
    Available available;
    for (const auto& adapter : _adAdapters)
        if (predicate(*adapter))
            available.push_back(adapter.get());
    return available;
}

// The two modes differ in what the index refers to. With a list, the weights are rebuilt from that
// list and the index points into it; without one, the stored weights are used and the index points
// into _adAdapters. For children weighted 50, 30 and 20 of which the first and last are available,
// the draw runs over 50 and 20, and index 1 yields the last child.
IAdAdapter* PercentEachAdAdapter::getRandomAdAdapter(const std::optional<Available>& available,
                                                     const std::string& tag) {
    int index;
    if (available) {
        // An empty list takes the same failure path as a draw without a positive weight: the error
        // event is sent and null is returned.
        if (available->empty()) {
            index = -1;
        } else {
            std::vector<int> availableWeights;
            for (IAdAdapter* adapter : *available) {
                const std::optional<AdConfig> config = adapter->getConfig();
                // A child that reports no configuration gets weight 0 but keeps its slot, so
                // positions in availableWeights and in the list still agree.
                availableWeights.push_back(config ? config->PercentWeight() : 0);
            }
            index = Utils::GameUtils::WeightRandom(availableWeights);
        }
        engine::Debug::Log(tag + "availCount" + std::to_string(available->size()));
    } else {
        index = Utils::GameUtils::WeightRandom(weights);
    }
    if (index < 0) {
        tracking::DataTrackingManager::Instance()->trackEvent("InitializePercentEachAdError");
        return nullptr;
    }
    engine::Debug::Log(tag + "Random" + std::to_string(index));
    const auto at = static_cast<size_t>(index);
    return available ? (*available)[at] : _adAdapters[at].get();
}

void PercentEachAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}

void PercentEachAdAdapter::preloadRewardVideoAd(bool vertical, AdLoadListenerPtr listener,
                                                bool isIgnoreReady,
                                                const std::optional<std::string>& rewardAdParams) {
    // Networks that already have a video ready are left alone. The listener is passed without
    // std::move because several networks may need it in the same loop.
    for (const auto& adapter : _adAdapters)
        if (!adapter->canShowRewardAd())
            adapter->preloadRewardVideoAd(vertical, listener, isIgnoreReady, rewardAdParams);
}

void PercentEachAdAdapter::preloadInterstitialAd(int width, int height, bool vertical,
                                                 AdLoadListenerPtr listener, bool isIgnoreReady) {
    for (const auto& adapter : _adAdapters)
        if (!adapter->canShowInterstitialAd())
            adapter->preloadInterstitialAd(width, height, vertical, listener, isIgnoreReady);
}

void PercentEachAdAdapter::preloadImageInterstitialAd(bool isIgnoreReady) {
    const Available available = ChildrenWhere([](IAdAdapter& adapter) {
        return Serves(adapter, &AdConfig::enableInterstitial) && ServesImageInterstitials(adapter);
    });
    // Leaving here keeps a setup without image interstitials from sending the draw's error event
    // on each preload.
    if (available.empty())
        return;
    if (IAdAdapter* adapter = getRandomAdAdapter(available, "preloadImageInterstitialAd"))
        adapter->preloadImageInterstitialAd(isIgnoreReady);
}

void PercentEachAdAdapter::hideBanner() {
    // Which network showed the banner is not recorded, so the hide goes to each one that serves
    // banners.
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableBanner))
            adapter->hideBanner();
}

void PercentEachAdAdapter::hideNative() {
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableNative))
            adapter->hideNative();
}

void PercentEachAdAdapter::showBannerAd(int width, int height, bool showAtTop,
                                        AdShowListenerPtr listener) {
    const Available available =
        ChildrenWhere([](IAdAdapter& adapter) { return Serves(adapter, &AdConfig::enableBanner); });
    if (IAdAdapter* adapter = getRandomAdAdapter(available, "showBannerAd"))
        adapter->showBannerAd(width, height, showAtTop, std::move(listener));
}

void PercentEachAdAdapter::showInterstitialAd(AdShowListenerPtr listener,
                                              const std::string& position) {
    // Filters by readiness, so the weights are shared out among networks that can show right now
    // and a heavy but unready network does not cost the show.
    const Available available =
        ChildrenWhere([](IAdAdapter& adapter) { return adapter.canShowInterstitialAd(); });
    if (IAdAdapter* adapter = getRandomAdAdapter(available, "showInterstitialAd"))
        adapter->showInterstitialAd(std::move(listener), position);
}

void PercentEachAdAdapter::showRewardVideo(AdShowListenerPtr listener,
                                           const std::string& position) {
    const Available available =
        ChildrenWhere([](IAdAdapter& adapter) { return adapter.canShowRewardAd(); });
    if (IAdAdapter* adapter = getRandomAdAdapter(available, "showRewardVideo"))
        adapter->showRewardVideo(std::move(listener), position);
}

void PercentEachAdAdapter::showImageInterstitialAd(AdShowListenerPtr listener,
                                                   const std::string& position) {
    const Available available =
        ChildrenWhere([](IAdAdapter& adapter) { return adapter.canShowImageInterstitialAd(); });
    IAdAdapter* adapter = getRandomAdAdapter(available, "showImageInterstitialAd");
    // The drawn network must also have an image unit ID and still be ready, since readiness is
    // asked a second time after the draw.
    if (adapter && ServesImageInterstitials(*adapter) && adapter->canShowImageInterstitialAd())
        adapter->showImageInterstitialAd(std::move(listener), position);
}

void PercentEachAdAdapter::showNative(float x, float y, float width, float height,
                                      const std::string& position) {
    const Available available =
        ChildrenWhere([](IAdAdapter& adapter) { return Serves(adapter, &AdConfig::enableNative); });
    if (IAdAdapter* adapter = getRandomAdAdapter(available, "showNative"))
        adapter->showNative(x, y, width, height, position);
}

void PercentEachAdAdapter::showSplash() {
    const Available available =
        ChildrenWhere([](IAdAdapter& adapter) { return Serves(adapter, &AdConfig::enableSplash); });
    if (IAdAdapter* adapter = getRandomAdAdapter(available, "showSplash"))
        adapter->showSplash();
}

// True as soon as one network is ready, which matches showRewardVideo drawing among the ready
// ones.
bool PercentEachAdAdapter::canShowRewardAd() {
    for (const auto& adapter : _adAdapters)
        if (adapter->canShowRewardAd())
            return true;
    return false;
}

bool PercentEachAdAdapter::canShowInterstitialAd() {
    for (const auto& adapter : _adAdapters)
        if (adapter->canShowInterstitialAd())
            return true;
    return false;
}

// Answers for one network drawn from all children by the stored weights, so repeated calls can
// give different results. A failed draw sends the error event even though this is a query.
bool PercentEachAdAdapter::canShowHighRewardAdPrice(float price) {
    IAdAdapter* adapter = getRandomAdAdapter(std::nullopt, "canShowHighRewardAdPrice");
    return adapter && Serves(*adapter, &AdConfig::enableReward) &&
           adapter->canShowHighRewardAdPrice(price);
}

bool PercentEachAdAdapter::canShowHighInterstitialAdPrice(float price) {
    IAdAdapter* adapter = getRandomAdAdapter(std::nullopt, "canShowHighInterstitialAdPrice");
    return adapter && Serves(*adapter, &AdConfig::enableInterstitial) &&
           adapter->canShowHighInterstitialAdPrice(price);
}

bool PercentEachAdAdapter::canShowImageInterstitialAd() {
    IAdAdapter* adapter = getRandomAdAdapter(std::nullopt, "canShowImageInterstitialAd");
    return adapter && ServesImageInterstitials(*adapter) && adapter->canShowImageInterstitialAd();
}

}  // namespace KozuGames::ad
