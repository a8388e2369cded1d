/*
 * Forwards readiness checks and show requests to the AdManager instance, so that callers need not
 * include its header or handle a missing manager. Without an instance a check answers false and a
 * request does nothing.
 */
#include "Frameworks/KozuGames/ad/AdManagerAccess.h"

#include <memory>

#include "Frameworks/KozuGames/ad/AdManager.h"

namespace KozuGames::ad {

bool AdManagerAccess::canShowRewardAd(bool trackingEvent) {
    AdManager* manager = AdManager::Instance();
    return manager && manager->canShowRewardAd(trackingEvent);
}

// Takes the listener by value and moves it into a shared object. AdManager rewrites the listener's
// close and dismiss slots, and this way it does so on an object separate from the caller's.
void AdManagerAccess::ShowRewardBasedVideoWithKey(AdShowListener listener,
                                                  const std::string& position) {
    if (AdManager* manager = AdManager::Instance())
        manager->ShowRewardBasedVideoWithKey(std::make_shared<AdShowListener>(std::move(listener)),
                                             position);
}

bool AdManagerAccess::canShowInterstitialAd() {
    AdManager* manager = AdManager::Instance();
    // The short circuit skips the check when there is no manager, so no tracking event is sent
    // either.
    return manager && manager->canShowInterstitialAd();
}

void AdManagerAccess::ShowInterstitialWithKey(AdShowListener listener,
                                              const std::string& position) {
    if (AdManager* manager = AdManager::Instance())
        manager->ShowInterstitialWithKey(std::make_shared<AdShowListener>(std::move(listener)),
                                         position);
}

bool AdManagerAccess::canShowImageInterstitialAd() {
    AdManager* manager = AdManager::Instance();
    return manager && manager->canShowImageInterstitialAd();
}

void AdManagerAccess::ShowImageInterstitialWithKey(AdShowListener listener,
                                                   const std::string& position) {
    if (AdManager* manager = AdManager::Instance())
        manager->ShowImageInterstitialWithKey(std::make_shared<AdShowListener>(std::move(listener)),
                                              position);
}

// A return does not mean an ad was shown: AdManager drops requests that come too soon after the
// last one.
void AdManagerAccess::showSplash() {
    if (AdManager* manager = AdManager::Instance())
        manager->showSplash();
}

}  // namespace KozuGames::ad
