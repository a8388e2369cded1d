/*
 * Turns a request for an ad into an availability check and a show call on one ad manager shared by
 * all instances. When the ad can be shown, the caller's action travels inside a listener and runs
 * from onAdClose; a true result means the show was requested, not that the action has run. A false
 * result means no listener was handed over, so the action will not run and the caller must carry
 * on by itself. The rewarded path also counts refusals and broadcasts events.
 */
#include "Number/Manager/LocalAdManager.h"

#include "Frameworks/KozuGames/event/KozuBroadcastEvent.h"
#include "Number/Manager/HintViewManager.h"
#include "Number/Manager/TextLookup.h"

namespace Number {

std::shared_ptr<AdManagerStandIn>& LocalAdManager::Manager() {
    static std::shared_ptr<AdManagerStandIn> manager = std::make_shared<AdManagerStandIn>();
    return manager;
}

void LocalAdManager::SetAdManager(std::shared_ptr<AdManagerStandIn> manager) {
    Manager() = manager ? std::move(manager) : std::make_shared<AdManagerStandIn>();
}

// The reference belongs to the manager installed now. SetAdManager may destroy that object, so
// fetch it again for each use instead of storing it.
AdManagerStandIn& LocalAdManager::adManager() {
    return *Manager();
}

bool LocalAdManager::ShowRewardVideo(const std::string& position, Action callback, bool needTips) {
    return ShowRewardVideoBase(position, std::move(callback), {}, needTips);
}

bool LocalAdManager::ShowRewardVideo(const std::string& position, PriceAction priceCallback,
                                     bool needTips) {
    return ShowRewardVideoBase(position, {}, std::move(priceCallback), needTips);
}

bool LocalAdManager::ShowRewardVideoBase(const std::string& position, Action callback,
                                         PriceAction priceCallback, bool needTips) {
    if (!adManager().canShowRewardAd(true)) {
        // A refusal without a tip leaves the count alone: two refusals with tips and one without
        // give 2, and the next available video sets it back to 0.
        if (!needTips)
            return false;
        ++failedShowCount;
        const std::string tip = CashText("视频失败");
        if (showTips)
            showTips(tip);
        else
            HintViewManager::Toast(tip);
        return false;
    }
    failedShowCount = 0;
    AdShowListener listener;
    listener.onAdClicked = [] {
        KozuGames::KozuBroadcastEvent::KZClickRewardEvent.BroadCastEvent();
    };
    listener.onAdShown = [] { KozuGames::KozuBroadcastEvent::KZShowRewardEvent.BroadCastEvent(); };
    // Moving both actions into the listener keeps them alive after this method returns. Each
    // ShowRewardVideo overload fills one and leaves the other empty, hence the two checks.
    listener.onAdClose = [callback = std::move(callback),
                          priceCallback = std::move(priceCallback)](const AdInfo& info) {
        if (callback)
            callback();
        if (priceCallback)
            priceCallback(info);
    };
    adManager().ShowRewardBasedVideoWithKey(std::move(listener), position);
    return true;
}

bool LocalAdManager::ShowInterstitialVideo(const std::string& position, Action callback) {
    // A refused interstitial shows no tip and leaves failedShowCount unchanged.
    if (!adManager().canShowInterstitialAd())
        return false;
    AdShowListener listener;
    listener.onAdClose = [callback = std::move(callback)](const AdInfo&) {
        if (callback)
            callback();
    };
    adManager().ShowInterstitialWithKey(std::move(listener), position);
    return true;
}

bool LocalAdManager::ShowImageInterstitialVideo(const std::string& position, Action callback) {
    if (!adManager().canShowImageInterstitialAd())
        return false;
    AdShowListener listener;
    listener.onAdClose = [callback = std::move(callback)](const AdInfo&) {
        if (callback)
            callback();
    };
    adManager().ShowImageInterstitialWithKey(std::move(listener), position);
    return true;
}

void LocalAdManager::ShowSplash() {
    adManager().showSplash();
}

}  // namespace Number
