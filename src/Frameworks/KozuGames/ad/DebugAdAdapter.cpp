/*
 * Stands in for a network by finishing each full-screen show inside the call itself. The three
 * such shows share ShowAndClose, which takes the unit id from the configuration that init stored.
 * Until init has run, getConfig is empty, so a strategy that filters by configuration skips this
 * adapter even though its readiness checks say yes.
 */
#include "Frameworks/KozuGames/ad/DebugAdAdapter.h"

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace KozuGames::ad {

using Config::AdConfig;
using engine::Debug;

namespace {

// The close callback runs before the show call returns, so a caller must have its own state ready
// beforehand. Only onClose is reported, without ad information; a null listener still gets the log
// line and the tracked event.
void ShowAndClose(const char* logLine, const char* eventName, const AdShowListenerPtr& listener,
                  const std::string& unitID) {
    Debug::Log(logLine);
    tracking::DataTrackingManager::Instance()->trackEvent(eventName);
    if (listener)
        listener->onClose(unitID);
}

}  // namespace

void DebugAdAdapter::init(const std::string&, const std::string&, const AdConfig& config) {
    config_ = config;
    Debug::Log("init debug ad!");
}

// The load listener is dropped uncalled. Nothing depends on a load, since the readiness checks are
// true without one.
void DebugAdAdapter::preloadRewardVideoAd(bool, AdLoadListenerPtr, bool,
                                          const std::optional<std::string>&) {
    Debug::Log("preload debug reward ad!");
}

void DebugAdAdapter::preloadInterstitialAd(int, int, bool, AdLoadListenerPtr, bool) {
    Debug::Log("preload debug interstitial ad!");
}

void DebugAdAdapter::preloadImageInterstitialAd(bool) {
    Debug::Log("preload debug image interstitial ad!");
}

void DebugAdAdapter::hideBanner() {
    Debug::Log("hide debug banner!");
}

void DebugAdAdapter::showBannerAd(int, int, bool, AdShowListenerPtr) {
    Debug::Log("show debug banner!");
}

void DebugAdAdapter::showNative(float, float, float, float, const std::string&) {
    Debug::Log("show debug native");
}

void DebugAdAdapter::hideNative() {
    Debug::Log("hide debug native");
}

void DebugAdAdapter::showSplash() {
    Debug::Log("show debug splash");
}

bool DebugAdAdapter::canShowRewardAd() {
    Debug::Log("canShowRewardAd debug!");
    return true;
}

bool DebugAdAdapter::canShowInterstitialAd() {
    Debug::Log("canShowInterstitialAd debug!");
    return true;
}

// The price is ignored, so every threshold passes.
bool DebugAdAdapter::canShowHighInterstitialAdPrice(float) {
    Debug::Log("can show high price");
    return true;
}

bool DebugAdAdapter::canShowHighRewardAdPrice(float) {
    Debug::Log("can show high price");
    return true;
}

// A show before init still closes, with an empty unit id.
void DebugAdAdapter::showRewardVideo(AdShowListenerPtr listener, const std::string&) {
    ShowAndClose("show debug reward ad!", "DebugReward", listener,
                 config_ ? config_->rewardID : std::string());
}

void DebugAdAdapter::showInterstitialAd(AdShowListenerPtr listener, const std::string&) {
    ShowAndClose("show debug interstitial ad!", "DebugInterstitial", listener,
                 config_ ? config_->interstitialID : std::string());
}

void DebugAdAdapter::showImageInterstitialAd(AdShowListenerPtr listener, const std::string&) {
    ShowAndClose("show debug iamgeInterstitial ad!", "DebugImageInterstitial", listener,
                 config_ ? config_->imageInterstitialID : std::string());
}

}  // namespace KozuGames::ad
