/*
 * Turns a flat list of placements into one adapter per network, then loads the placements one at a
 * time. init sorts them into a rewarded and an interstitial list and merges the units of each
 * network into a single configuration. Each preload call goes through LoadNext, which takes the
 * placement at the current index, finds its network in _adAdapters and moves the index on. The two
 * lists have separate indices, so loading one kind does not advance the other.
 */
#include "Frameworks/KozuGames/ad/QueueAdAdapter.h"

#include <utility>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/ad/AdConstant.h"
#include "Frameworks/KozuGames/ad/IQueueAdAdapter.h"

namespace KozuGames::ad {

using Config::AdConfig;

namespace {

// The separator goes in front of each unit except the first, so r1 followed by r2 becomes "r1,r2"
// with no stray comma.
void AppendUnit(std::string& units, const std::string& placementID) {
    if (!units.empty())
        units += ",";
    units += placementID;
}

}  // namespace

void QueueAdAdapter::init(int interstitialCache, int rewardCache,
                          const std::vector<AdPlacementConfig>& placementConfigs) {
    interstitialCacheSize = interstitialCache;
    rewardCacheSize = rewardCache;
    rewardConfigs.clear();
    interstitialConfigs.clear();
    _rewardInstances.clear();
    _interstitialInstances.clear();
    // In order of first sight, so the networks are started in placement order.
    std::vector<AdConfig> networks;
    // Finds or adds the network's entry. The reference points into the vector and a later
    // emplace_back may invalidate it, so callers finish with it before asking for another network.
    auto networkOf = [&networks](const std::string& adID) -> AdConfig& {
        for (AdConfig& config : networks)
            if (config.adID == adID)
                return config;
        AdConfig& config = networks.emplace_back();
        config.adID = adID;
        return config;
    };
    // Placements r1 and r2 of network A and i1 of network B give two entries: A with rewardID
    // "r1,r2" and B with interstitialID "i1".
    for (const AdPlacementConfig& placement : placementConfigs) {
        if (placement.type == AdType::REWARDED) {
            rewardConfigs.push_back(placement);
            AdConfig& network = networkOf(placement.adID);
            AppendUnit(network.rewardID, placement.placementID);
            network.enableReward = true;
        } else if (placement.type == AdType::INTERSTITIAL) {
            interstitialConfigs.push_back(placement);
            AdConfig& network = networkOf(placement.adID);
            AppendUnit(network.interstitialID, placement.placementID);
            network.enableInterstitial = true;
        }
    }
    _adAdapters.clear();
    for (const AdConfig& config : networks) {
        engine::Debug::Log("Initialize Ad:" + config.adID);
        std::unique_ptr<IAdAdapter> adapter = AdConstant::CreateAdapter(config);
        if (!adapter) {
            engine::Debug::LogError("AdAdapter is Null![adID=" + config.adID + "]");
            continue;
        }
        _adAdapters[config.adID] = std::move(adapter);
    }
}

void QueueAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}

IAdAdapter* QueueAdAdapter::GetAdAdapter(const std::string& adID) const {
    auto found = _adAdapters.find(adID);
    return found == _adAdapters.end() ? nullptr : found->second.get();
}

void QueueAdAdapter::LoadNext(const std::vector<AdPlacementConfig>& placements, int& index,
                              const AdLoadListenerPtr& listener, bool rewarded) {
    if (placements.empty())
        return;
    // init leaves the load indices as they are, so an index from a longer earlier list can lie
    // past the end; 4 with three placements starts again at 0.
    if (index < 0 || static_cast<size_t>(index) >= placements.size())
        index = 0;
    const AdPlacementConfig& placement = placements[static_cast<size_t>(index)];
    // The cast gives null both for an unknown network and for an adapter without placement-level
    // loading; the placement is then passed over.
    if (auto* queue = dynamic_cast<IQueueAdAdapter*>(GetAdAdapter(placement.adID))) {
        if (rewarded)
            queue->preloadRewardVideoAd(placement.placementID, listener);
        else
            queue->preloadInterstitialAd(placement.placementID, listener);
    }
    // Moves on even when nothing was loaded, so one unusable placement cannot block the rest. With
    // three placements, index 2 wraps to 0.
    index = (index + 1) % static_cast<int>(placements.size());
}

void QueueAdAdapter::preloadRewardVideoAd(bool, AdLoadListenerPtr listener, bool,
                                          const std::optional<std::string>&) {
    LoadNext(rewardConfigs, currentRewardLoadIndex, listener, true);
}

void QueueAdAdapter::preloadInterstitialAd(int, int, bool, AdLoadListenerPtr listener, bool) {
    LoadNext(interstitialConfigs, currentInterstitialLoadIndex, listener, false);
}

bool QueueAdAdapter::canShowHighInterstitialAdPrice(float) {
    engine::Debug::Log("can show high price");
    return true;
}

bool QueueAdAdapter::canShowHighRewardAdPrice(float) {
    engine::Debug::Log("can show high price");
    return true;
}

void QueueAdAdapter::showHighPrice(AdShowListenerPtr, const std::string&) {
    engine::Debug::Log("show high price");
}

}  // namespace KozuGames::ad
