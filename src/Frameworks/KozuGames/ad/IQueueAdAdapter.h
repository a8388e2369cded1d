// The placement-level operations a network adapter may offer besides IAdAdapter, so the
// queue strategy can load its placements one by one.
#pragma once

#include <string>

#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace KozuGames::ad {

class IQueueAdAdapter {
  public:
    virtual ~IQueueAdAdapter() = default;

    virtual bool canShowReward(const std::string& placementID) = 0;
    virtual bool canShowInterstitial(const std::string& placementID) = 0;
    virtual void preloadRewardVideoAd(const std::string& placementID,
                                      AdLoadListenerPtr listener) = 0;
    virtual void preloadInterstitialAd(const std::string& placementID,
                                       AdLoadListenerPtr listener) = 0;
    virtual void showInterstitialAd(const std::string& placementID, AdShowListenerPtr listener,
                                    const std::string& position) = 0;
    virtual void showRewardVideo(const std::string& placementID, AdShowListenerPtr listener,
                                 const std::string& position) = 0;
};

}  // namespace KozuGames::ad
