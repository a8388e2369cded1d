/*
 * Spreads one adapter interface over a list of child adapters that Init fills and no method here
 * shrinks. Each walk goes in list order and tests a child's configuration before asking it
 * anything else. Loads and hideBanner visit every matching child, the shows and hideNative stop at
 * the first match, and the readiness checks stop at the first yes. With an empty list the checks
 * return false and the shows return without touching their listener.
 */
#include "Frameworks/KozuGames/ad/CompositeAdAdapter.h"

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/ad/AdConstant.h"
#include "Frameworks/KozuGames/ad/AdapterFlags.h"

namespace KozuGames::ad {

using Config::AdConfig;

// Appends to the list without clearing it, so a second call adds a second set of adapters. With
// three configurations of which the middle one yields no adapter, two children are kept in their
// order and all three configurations are returned.
std::optional<std::vector<AdConfig>> CompositeAdAdapter::Init(
    const std::vector<AdConfig>& adConfigs) {
    for (const AdConfig& config : adConfigs) {
        engine::Debug::Log("Initialize Ad:" + config.adID);
        std::unique_ptr<IAdAdapter> adapter = AdConstant::CreateAdapter(config);
        if (!adapter) {
            engine::Debug::LogError("AdAdapter is Null![adID=" + config.adID + "]");
            // One network without an adapter must not keep the later ones from being added.
            continue;
        }
        _adAdapters.push_back(std::move(adapter));
    }
    return adConfigs;
}

// The composite keeps ownership, so the pointer is good only as long as the composite lives.
// Children without a configuration are passed over.
IAdAdapter* CompositeAdAdapter::GetAdAdapter(const std::string& adID) const {
    for (const auto& adapter : _adAdapters) {
        const std::optional<AdConfig> config = adapter->getConfig();
        if (config && config->adID == adID)
            return adapter.get();
    }
    return nullptr;
}

// Empty because the children are made from the whole list in Init, not from a single
// configuration.
void CompositeAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}

// The listener is copied to each child, not moved, because the next child needs it too. One
// listener can therefore hear from several networks for a single call.
void CompositeAdAdapter::preloadRewardVideoAd(bool vertical, AdLoadListenerPtr listener,
                                              bool isIgnoreReady,
                                              const std::optional<std::string>& rewardAdParams) {
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableReward))
            adapter->preloadRewardVideoAd(vertical, listener, isIgnoreReady, rewardAdParams);
}

void CompositeAdAdapter::preloadInterstitialAd(int width, int height, bool vertical,
                                               AdLoadListenerPtr listener, bool isIgnoreReady) {
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableInterstitial))
            adapter->preloadInterstitialAd(width, height, vertical, listener, isIgnoreReady);
}

void CompositeAdAdapter::preloadImageInterstitialAd(bool isIgnoreReady) {
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableInterstitial) && ServesImageInterstitials(*adapter))
            adapter->preloadImageInterstitialAd(isIgnoreReady);
}

// Goes to every banner network, so it also reaches the one showBannerAd picked.
void CompositeAdAdapter::hideBanner() {
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableBanner))
            adapter->hideBanner();
}

// There is no readiness check for banners in the adapter interface, so the first network with the
// flag gets the call.
void CompositeAdAdapter::showBannerAd(int width, int height, bool showAtTop,
                                      AdShowListenerPtr listener) {
    for (const auto& adapter : _adAdapters) {
        if (Serves(*adapter, &AdConfig::enableBanner)) {
            // Moving the listener inside the loop is sound only because the return follows at
            // once.
            adapter->showBannerAd(width, height, showAtTop, std::move(listener));
            return;
        }
    }
}

void CompositeAdAdapter::showInterstitialAd(AdShowListenerPtr listener,
                                            const std::string& position) {
    for (const auto& adapter : _adAdapters) {
        if (Serves(*adapter, &AdConfig::enableInterstitial) && adapter->canShowInterstitialAd()) {
            adapter->showInterstitialAd(std::move(listener), position);
            return;
        }
    }
}

// If the first network has rewards disabled, the second is enabled but not ready and the third is
// ready, the third shows the ad. If none is ready the call ends silently, so callers ask
// canShowRewardAd first.
void CompositeAdAdapter::showRewardVideo(AdShowListenerPtr listener, const std::string& position) {
    for (const auto& adapter : _adAdapters) {
        if (Serves(*adapter, &AdConfig::enableReward) && adapter->canShowRewardAd()) {
            adapter->showRewardVideo(std::move(listener), position);
            return;
        }
    }
}

void CompositeAdAdapter::showImageInterstitialAd(AdShowListenerPtr listener,
                                                 const std::string& position) {
    for (const auto& adapter : _adAdapters) {
        if (ServesImageInterstitials(*adapter) && adapter->canShowImageInterstitialAd()) {
            adapter->showImageInterstitialAd(std::move(listener), position);
            return;
        }
    }
}

void CompositeAdAdapter::showNative(float x, float y, float width, float height,
                                    const std::string& position) {
    for (const auto& adapter : _adAdapters) {
        if (Serves(*adapter, &AdConfig::enableNative)) {
            adapter->showNative(x, y, width, height, position);
            return;
        }
    }
}

// Walks by the same flag and order as showNative, so it reaches the same network while the
// configurations stay unchanged.
void CompositeAdAdapter::hideNative() {
    for (const auto& adapter : _adAdapters) {
        if (Serves(*adapter, &AdConfig::enableNative)) {
            adapter->hideNative();
            return;
        }
    }
}

void CompositeAdAdapter::showSplash() {
    for (const auto& adapter : _adAdapters) {
        if (Serves(*adapter, &AdConfig::enableSplash)) {
            adapter->showSplash();
            return;
        }
    }
}

// Uses the same test as showRewardVideo, so a yes means the show finds a network as long as
// readiness does not change in between.
bool CompositeAdAdapter::canShowRewardAd() {
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableReward) && adapter->canShowRewardAd())
            return true;
    return false;
}

bool CompositeAdAdapter::canShowInterstitialAd() {
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableInterstitial) && adapter->canShowInterstitialAd())
            return true;
    return false;
}

bool CompositeAdAdapter::canShowImageInterstitialAd() {
    for (const auto& adapter : _adAdapters)
        if (ServesImageInterstitials(*adapter) && adapter->canShowImageInterstitialAd())
            return true;
    return false;
}

// The threshold goes to each child unchanged and the child judges it. A yes does not say which
// network passed, and showRewardVideo picks by readiness alone.
bool CompositeAdAdapter::canShowHighRewardAdPrice(float price) {
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableReward) && adapter->canShowHighRewardAdPrice(price))
            return true;
    return false;
}

bool CompositeAdAdapter::canShowHighInterstitialAdPrice(float price) {
    for (const auto& adapter : _adAdapters)
        if (Serves(*adapter, &AdConfig::enableInterstitial) &&
            adapter->canShowHighInterstitialAdPrice(price))
            return true;
    return false;
}

}  // namespace KozuGames::ad
