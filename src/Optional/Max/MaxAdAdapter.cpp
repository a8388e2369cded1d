/*
 * Connects the game's ad interface to the AppLovin MAX SDK for rewarded, interstitial, banner,
 * native (MRec) and app-open ads. init must run first: it stores the configuration, starts the SDK
 * and creates a callback object for each enabled format. Preload calls pass through readiness,
 * timeout and busy checks before a load is requested. Show calls store the listener and placement
 * before calling the SDK, so the callback objects can find them. Load failures are counted per
 * message and sent in batches from later preload calls.
 */
#include "Optional/Max/MaxAdAdapter.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/ad/AdAdapterRegistry.h"
#include "Frameworks/KozuGames/ad/NativeADSizeCalc.h"
#include "Frameworks/KozuGames/android/GamePlugin.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Optional/Max/MaxBannerCallback.h"
#include "Optional/Max/MaxInterstitialCallback.h"
#include "Optional/Max/MaxOpenAdCallBack.h"
#include "Optional/Max/MaxRewardCallback.h"
#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {

using engine::Debug;
using KozuGames::ad::AdLoadListenerPtr;
using KozuGames::ad::AdShowListenerPtr;
using KozuGames::android::GamePlugin;
using KozuGames::Utils::GameUtils;

namespace {

// Without a tracking manager the event is dropped silently.
void Track(const std::string& eventName, const KozuGames::tracking::TrackParameters* parameters) {
    if (auto* hub = KozuGames::tracking::DataTrackingManager::Instance())
        hub->trackEvent(eventName, parameters);
}

// Each failure batch: one event per key, with the count under the key, then a fresh map.
void SendBatch(std::map<std::string, int>& errors, const char* eventName) {
    std::map<std::string, int> batch;
    // Swapping empties the shared map before anything is sent, so a failure counted during sending
    // lands in the next batch. Three equal failures become one event whose value is "3".
    batch.swap(errors);
    for (const auto& [key, count] : batch) {
        KozuGames::tracking::TrackParameters parameters{{key, std::to_string(count)}};
        Track(eventName, &parameters);
    }
}

}  // namespace

MaxAdAdapter::MaxAdAdapter(KozuGames::ad::AdContributionManager& contribution,
                           WantsBanner wantsBanner)
    : contribution_(contribution), wantsBanner_(std::move(wantsBanner)) {
    lifetime_.set_name("MaxAdAdapter");
}

MaxAdAdapter::~MaxAdAdapter() = default;

// The factory keeps a reference to contribution, which must outlive the registration and the
// adapters made from it. wantsBanner is copied.
void MaxAdAdapter::Register(KozuGames::ad::AdContributionManager& contribution,
                            WantsBanner wantsBanner) {
    KozuGames::ad::AdAdapterRegistry::Register(
        "MaxAdAdapter", [&contribution, wantsBanner]() -> std::unique_ptr<IAdAdapter> {
            return std::make_unique<MaxAdAdapter>(contribution, wantsBanner);
        });
}

void MaxAdAdapter::init(const std::string&, const std::string& appKey,
                        const KozuGames::Config::AdConfig& config) {
    KozuGames::Thread::MainThreadDispatcher::Instance();
    KozuGames::Thread::MainThreadDispatcher::Enqueue([] {});
    _adConfig = config;
    MaxSdk& sdk = MaxSdk::Instance();
    sdk.SetSdkKey(appKey);
    if (_adConfig.enableSplash) {
        Debug::Log("准备加载openAd");
        // The event may arrive after the adapter is destroyed, so the handler checks this watch
        // before touching any member.
        engine::LifeWatch alive = Watch();
        // Subscribed before InitializeSdk, so an event raised during that call is not missed. The
        // check on _openAdCallback keeps a repeated event from replacing the existing object.
        sdkStarted_ = sdk.OnSdkInitializedEvent.Subscribe([this, alive] {
            if (alive.Alive() && !_openAdCallback)
                CreateOpenAdCallback();
        });
    }
    sdk.InitializeSdk();
    if (_adConfig.debug)
        sdk.ShowMediationDebugger();
    // Set as soon as InitializeSdk returns, without waiting for the initialized event. The preload
    // and banner methods do nothing until then.
    initialized = true;
    if (_adConfig.enableReward)
        _rewardCallback = std::make_unique<MaxRewardCallback>(*this);
    if (_adConfig.enableInterstitial)
        _interstitialCallback = std::make_unique<MaxInterstitialCallback>(*this);
    if (_adConfig.enableBanner) {
        _bannerCallback = std::make_unique<MaxBannerCallback>(*this, _adConfig.loadTimeout);
        sdk.CreateBanner(_adConfig.bannerID, MaxBannerPosition::BottomCenter);
        // Zero alpha makes the banner's background transparent.
        sdk.SetBannerBackgroundColor(_adConfig.bannerID, "#00000000");
    }
    if (_adConfig.enableNative) {
        // Working out the position can throw. The error is logged and init still completes, so the
        // other formats keep working.
        try {
            sdk.CreateMRec(_adConfig.nativeID, DefaultNativeX(), DefaultNativeY());
        } catch (const std::exception& e) {
            Debug::LogError(std::string("MaxAdAdapter: no native position: ") + e.what());
        }
    }
}

void MaxAdAdapter::CreateOpenAdCallback() {
    _openAdCallback = std::make_unique<MaxOpenAdCallBack>(*this);
}

float MaxAdAdapter::DefaultNativeX() const {
    auto* calc = KozuGames::ad::NativeADSizeCalc::Instance();
    // The size calculator works in pixels and the SDK in dp, so the 300 dp width of an MRec is
    // converted to pixels and the result back to dp. At a density of 3, the width passed in is
    // 900.
    return static_cast<float>(GamePlugin::Px2Dp(calc->GetNativeLeft(GamePlugin::Dp2Px(300))));
}

float MaxAdAdapter::DefaultNativeY() const {
    auto* calc = KozuGames::ad::NativeADSizeCalc::Instance();
    return static_cast<float>(GamePlugin::Px2Dp(calc->GetNativeTop()));
}

// Sends the collected failures at most once per interval. No timer drives it: the two preload
// methods call it, so a batch waits for the next load request.
void MaxAdAdapter::SendErrorReports() {
    if (!_adConfig.enableErrorReport)
        return;
    int64_t now = GameUtils::CurrentTimeMillis();
    // The interval is in seconds and the clock in milliseconds: 60 becomes 60000, and a batch goes
    // out only after more than that. The first batch has no earlier time and goes out at once. The
    // cast comes before the multiplication to avoid int overflow.
    if (lastSendErrorTime &&
        now - *lastSendErrorTime <= static_cast<int64_t>(_adConfig.reportInterval) * 1000)
        return;
    if (!rewardErrorDic.empty()) {
        // The time moves only when something is sent, so a call with no failures does not delay
        // the next report. Both maps are tested against the same earlier check, so they can go out
        // together.
        lastSendErrorTime = now;
        SendBatch(rewardErrorDic, "RewardError");
    }
    if (!interstitialErrorDic.empty()) {
        lastSendErrorTime = now;
        SendBatch(interstitialErrorDic, "InterstitialError");
    }
}

// Requests a rewarded ad unless one is ready or already loading. A call that is skipped drops its
// listener without notifying it, and the listener of the load in progress stays in place.
void MaxAdAdapter::preloadRewardVideoAd(bool, AdLoadListenerPtr listener, bool isIgnoreReady,
                                        const std::optional<std::string>&) {
    if (!initialized || !_adConfig.enableReward || !_rewardCallback)
        return;
    SendErrorReports();
    MaxSdk& sdk = MaxSdk::Instance();
    // Either the caller or the configuration can force a new load over a ready ad; that case is
    // only logged.
    if (isIgnoreReady || _adConfig.isIgnoreReady) {
        if (sdk.IsRewardedAdReady(_adConfig.rewardID))
            Debug::Log("max reward ad is ready, but isIgnoreReady!");
    } else if (sdk.IsRewardedAdReady(_adConfig.rewardID)) {
        Debug::Log("max reward ad is ready, skip load!");
        return;
    }
    // Must precede the busy check: a load that never reported back would otherwise block later
    // ones. A loadTimeout of 0 or less turns this off, and a stuck load then blocks until the busy
    // state is cleared elsewhere or isIgnoreBusy is set.
    if (_adConfig.loadTimeout > 0 && _rewardCallback->IsLoadTimeout(_adConfig.loadTimeout)) {
        Debug::Log("max reward load time out, clear busy state!");
        _rewardCallback->SetBusy(false);
        Track("RewardBusyTimeout", nullptr);
    }
    if (_rewardCallback->IsBusy() && !_adConfig.isIgnoreBusy) {
        Debug::Log("max reward ad is busy, skip load!");
        return;
    }
    rewardLoadListener = listener;
    if (listener) {
        listener->onErrorListener.Add(lifetime_,
                                      [this](const std::string& unit, const std::string& message) {
                                          // The ad unit and message joined together form the key,
                                          // so equal failures of one unit add up. A load without a
                                          // listener is not counted.
                                          if (_adConfig.enableErrorReport)
                                              ++rewardErrorDic[unit + message];
                                      });
    }
    Debug::Log("preload max reward Ad!");
    // Both flags are set before the SDK call, so a callback arriving during it already sees the
    // new load's state.
    _rewardCallback->SetBusy(true);
    _rewardCallback->isRewarded = false;
    sdk.LoadRewardedAd(_adConfig.rewardID);
}

// Follows the same order of checks as the rewarded preload, with its own callback object, listener
// and failure map. There is no reward flag to reset.
void MaxAdAdapter::preloadInterstitialAd(int, int, bool, AdLoadListenerPtr listener,
                                         bool isIgnoreReady) {
    if (!initialized || !_adConfig.enableInterstitial || !_interstitialCallback)
        return;
    SendErrorReports();
    MaxSdk& sdk = MaxSdk::Instance();
    if (isIgnoreReady || _adConfig.isIgnoreReady) {
        if (sdk.IsInterstitialReady(_adConfig.interstitialID))
            Debug::Log("max interstitial ad is ready, but isIgnoreReady!");
    } else if (sdk.IsInterstitialReady(_adConfig.interstitialID)) {
        Debug::Log("max interstitial ad is ready, skip load!");
        return;
    }
    if (_adConfig.loadTimeout > 0 && _interstitialCallback->IsLoadTimeout(_adConfig.loadTimeout)) {
        Debug::Log("max interstitial load time out, clear busy state!");
        _interstitialCallback->SetBusy(false);
        Track("InterstitialBusyTimeout", nullptr);
    }
    if (_interstitialCallback->IsBusy() && !_adConfig.isIgnoreBusy) {
        Debug::Log("max interstitial ad is busy, skip load!");
        return;
    }
    interstitialLoadListener = listener;
    if (listener) {
        listener->onErrorListener.Add(lifetime_,
                                      [this](const std::string& unit, const std::string& message) {
                                          if (_adConfig.enableErrorReport)
                                              ++interstitialErrorDic[unit + message];
                                      });
    }
    Debug::Log("preload max interstitial Ad!");
    _interstitialCallback->SetBusy(true);
    sdk.LoadInterstitial(_adConfig.interstitialID);
}

void MaxAdAdapter::hideBanner() {
    if (!initialized || !_adConfig.enableBanner)
        return;
    // Recorded so that WantsBannerShown can answer from the last show or hide request.
    bannerShown_ = false;
    MaxSdk::Instance().HideBanner(_adConfig.bannerID);
}

void MaxAdAdapter::showBannerAd(int, int, bool, AdShowListenerPtr) {
    if (!initialized || !_adConfig.enableBanner)
        return;
    bannerShown_ = true;
    MaxSdk::Instance().ShowBanner(_adConfig.bannerID);
}

// The function given at construction decides when there is one; bannerShown_ is only the fallback.
bool MaxAdAdapter::WantsBannerShown() const {
    return wantsBanner_ ? wantsBanner_() : bannerShown_;
}

// With no ad ready the call returns without storing or notifying the listener, so a caller that
// needs an answer should ask canShowInterstitialAd first.
void MaxAdAdapter::showInterstitialAd(AdShowListenerPtr listener, const std::string& position) {
    if (!canShowInterstitialAd())
        return;
    interstitialShowListener = std::move(listener);
    lastInterstitialPosition = position;
    MaxSdk::Instance().ShowInterstitial(_adConfig.interstitialID, position);
}

void MaxAdAdapter::showRewardVideo(AdShowListenerPtr listener, const std::string& position) {
    if (!canShowRewardAd())
        return;
    rewardShowListener = std::move(listener);
    lastRewardPosition = position;
    // Clears the result of an earlier video, so it cannot count as a reward for this one.
    if (_rewardCallback)
        _rewardCallback->isRewarded = false;
    MaxSdk::Instance().ShowRewardedAd(_adConfig.rewardID, position);
}

bool MaxAdAdapter::canShowRewardAd() {
    return MaxSdk::Instance().IsRewardedAdReady(_adConfig.rewardID);
}

bool MaxAdAdapter::canShowInterstitialAd() {
    return MaxSdk::Instance().IsInterstitialReady(_adConfig.interstitialID);
}

void MaxAdAdapter::showNative(float, float y, float, float, const std::string&) {
    try {
        MaxSdk& sdk = MaxSdk::Instance();
        // Only y is taken from the caller; x comes from the default position. The value is cut to
        // whole pixels before conversion, so 812.9 counts as 812.
        sdk.UpdateMRecPosition(_adConfig.nativeID, DefaultNativeX(),
                               static_cast<float>(GamePlugin::Px2Dp(static_cast<int>(y))));
        sdk.ShowMRec(_adConfig.nativeID);
        // Reached only if positioning and showing did not throw, so failed attempts are not
        // counted as shown.
        Track("Max_Native_Show", nullptr);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MaxAdAdapter: no native position: ") + e.what());
    }
}

void MaxAdAdapter::hideNative() {
    MaxSdk& sdk = MaxSdk::Instance();
    sdk.HideMRec(_adConfig.nativeID);
    try {
        // The MRec is created again at the default position after hiding. If the position cannot
        // be worked out, the ad is still hidden and the error is logged.
        sdk.CreateMRec(_adConfig.nativeID, DefaultNativeX(), DefaultNativeY());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MaxAdAdapter: no native position: ") + e.what());
    }
}

void MaxAdAdapter::showSplash() {
    if (!_adConfig.enableSplash)
        return;
    // The request is remembered because the callback object does not exist until the SDK reports
    // that it is initialized. If it exists already, the ad is tried at once.
    _isNeedShowSplash = true;
    if (_openAdCallback)
        _openAdCallback->ShowIfReady();
}

// The price is ignored and the answer is fixed, so callers never get a price-based interstitial
// from this adapter. The rewarded counterpart below does the same.
bool MaxAdAdapter::canShowHighInterstitialAdPrice(float) {
    return false;
}

bool MaxAdAdapter::canShowHighRewardAdPrice(float) {
    return false;
}

// Returns a copy that is never empty; before init it holds the default configuration.
std::optional<KozuGames::Config::AdConfig> MaxAdAdapter::getConfig() {
    return _adConfig;
}

// Image interstitials are not offered here: this answers false, and the show and preload methods
// below do nothing, so a listener passed to them is never called.
bool MaxAdAdapter::canShowImageInterstitialAd() {
    return false;
}

void MaxAdAdapter::showImageInterstitialAd(AdShowListenerPtr, const std::string&) {}

void MaxAdAdapter::preloadImageInterstitialAd(bool) {}

// Copies the SDK's ad details into the game's own type and passes them on with the revenue. The
// format comes from the caller, not from info.
void MaxAdAdapter::Contribute(const MaxAdInfo& info, KozuGames::ad::AdType format) const {
    KozuGames::ad::AdDetailInfo detail;
    detail.AdUnitIdentifier = info.AdUnitIdentifier;
    detail.AdFormat = format;
    detail.NetworkName = info.NetworkName;
    detail.NetworkPlacement = info.NetworkPlacement;
    detail.Placement = info.Placement;
    detail.CreativeIdentifier = info.CreativeIdentifier;
    detail.Revenue = info.Revenue;
    detail.RevenuePrecision = info.RevenuePrecision;
    contribution_.OnContribution(detail);
}

}  // namespace Optional::Max
