/*
 * Answers as a manager that has nothing to show. The show calls drop their listener without
 * running any of its callbacks, so a caller that waits for a close or an error gets neither; the
 * readiness checks, all false here, are what tells it not to wait.
 */
#include "Frameworks/KozuGames/ad/AdManagerStandIn.h"

#include "Engine/Core/Debug.h"

namespace KozuGames::ad {

// The flag is ignored, so no value of it starts a load.
bool AdManagerStandIn::canShowRewardAd(bool) {
    engine::Debug::Log("no video ready: no ad adapter");
    return false;
}

void AdManagerStandIn::ShowRewardBasedVideoWithKey(AdShowListener, const std::string& position) {
    engine::Debug::LogWarning("no ad adapter to show the rewarded video " + position);
}

bool AdManagerStandIn::canShowInterstitialAd() {
    return false;
}

void AdManagerStandIn::ShowInterstitialWithKey(AdShowListener, const std::string& position) {
    engine::Debug::LogWarning("no ad adapter to show the interstitial " + position);
}

bool AdManagerStandIn::canShowImageInterstitialAd() {
    return false;
}

void AdManagerStandIn::ShowImageInterstitialWithKey(AdShowListener, const std::string& position) {
    engine::Debug::LogWarning("no ad adapter to show the image interstitial " + position);
}

void AdManagerStandIn::showSplash() {
    engine::Debug::Log("showSplash: no ad adapter");
}

}  // namespace KozuGames::ad
