/*
 * Turns a request for an ad into an availability check, a listener and a show call on the shared
 * ad manager. The return value says only whether the show call was made; the caller's action comes
 * later, from the close event. Rewarded videos also broadcast show and click events and can put up
 * a tip when refused, while the interstitials just return false.
 */
#include "Number/Manager/LocalAdManager.h"

#include <optional>

#include "Frameworks/KozuGames/event/KozuBroadcastEvent.h"
#include "Number/Manager/HintViewManager.h"
#include "Number/Manager/TextLookup.h"

namespace Number {

using KozuGames::ad::AdInfo;
using KozuGames::ad::AdManagerAccess;
using KozuGames::ad::AdShowListener;

namespace {

// A listener whose close runs `callback` while `owner` lives.
AdShowListener CloseListener(const engine::Object& owner, LocalAdManager::Action callback) {
    AdShowListener listener;
    listener.onCloseListener.Add(
        owner, [callback = std::move(callback)](const std::string&, const std::optional<AdInfo>&) {
            // An empty callback is allowed, for callers that do not need to know when the ad
            // closes.
            if (callback)
                callback();
        });
    return listener;
}

}  // namespace

// Created on first use and returned by reference, so SetAdManager can replace the pointer that
// later calls will read.
std::shared_ptr<AdManagerAccess>& LocalAdManager::Manager() {
    static std::shared_ptr<AdManagerAccess> manager = std::make_shared<AdManagerAccess>();
    return manager;
}

void LocalAdManager::SetAdManager(std::shared_ptr<AdManagerAccess> manager) {
    // Null installs a fresh default manager, which keeps the pointer fit for adManager to
    // dereference.
    Manager() = manager ? std::move(manager) : std::make_shared<AdManagerAccess>();
}

// The reference is good only until SetAdManager replaces the manager, so fetch it for each use
// rather than storing it.
AdManagerAccess& LocalAdManager::adManager() {
    return *Manager();
}

// A lambda without parameters selects this overload and one taking an AdInfo selects the other.
// Each leaves the other callback empty, and the close handler skips it.
bool LocalAdManager::ShowRewardVideo(const engine::Object& owner, const std::string& position,
                                     Action callback, bool needTips) {
    return ShowRewardVideoBase(owner, position, std::move(callback), {}, needTips);
}

bool LocalAdManager::ShowRewardVideo(const engine::Object& owner, const std::string& position,
                                     PriceAction priceCallback, bool needTips) {
    return ShowRewardVideoBase(owner, position, {}, std::move(priceCallback), needTips);
}

bool LocalAdManager::ShowRewardVideoBase(const engine::Object& owner, const std::string& position,
                                         Action callback, PriceAction priceCallback,
                                         bool needTips) {
    if (!adManager().canShowRewardAd(true)) {
        // A caller that wants no tip is refused silently, and the refusal is not counted.
        if (!needTips)
            return false;
        // Two refusals in a row with tips give 2, and the next request that finds a video ready
        // sets the count back to 0.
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
    // The events belong to the facade, so they are sent even when the asker is gone.
    listener.onAdClickedListener.Add(*this, [](const std::string&) {
        KozuGames::KozuBroadcastEvent::KZClickRewardEvent.BroadCastEvent();
    });
    listener.onAdShowListener.Add(*this, [](const std::string&) {
        KozuGames::KozuBroadcastEvent::KZShowRewardEvent.BroadCastEvent();
    });
    listener.onCloseListener.Add(
        owner, [callback = std::move(callback), priceCallback = std::move(priceCallback)](
                   const std::string&, const std::optional<AdInfo>& info) {
            // Each callback is tested on its own, so a direct call to this method may pass both,
            // and they run in this order. A close without ad details hands over a default AdInfo.
            if (callback)
                callback();
            if (priceCallback)
                priceCallback(info.value_or(AdInfo{}));
        });
    // The listener is moved away here, so its handlers must be added before this call.
    adManager().ShowRewardBasedVideoWithKey(std::move(listener), position);
    return true;
}

// On false the callback is never run, so the caller has to carry on by itself. A refusal shows no
// tip and leaves failedShowCount alone.
bool LocalAdManager::ShowInterstitialVideo(const engine::Object& owner, const std::string& position,
                                           Action callback) {
    if (!adManager().canShowInterstitialAd())
        return false;
    adManager().ShowInterstitialWithKey(CloseListener(owner, std::move(callback)), position);
    return true;
}

// Follows the same steps as ShowInterstitialVideo but checks and shows the image kind, so one kind
// may be ready while the other is refused.
bool LocalAdManager::ShowImageInterstitialVideo(const engine::Object& owner,
                                                const std::string& position, Action callback) {
    if (!adManager().canShowImageInterstitialAd())
        return false;
    adManager().ShowImageInterstitialWithKey(CloseListener(owner, std::move(callback)), position);
    return true;
}

// Passes straight through with no availability check, listener or result, so the caller is not
// told whether an ad appeared.
void LocalAdManager::ShowSplash() {
    adManager().showSplash();
}

}  // namespace Number
