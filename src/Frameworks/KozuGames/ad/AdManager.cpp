/*
 * Routes ad requests to the root of one adapter tree, adAdapterInstance, which stays null until
 * InitAd succeeds and is tested before use. A show request passes through optional preloading,
 * wrapping of the listener, the show hooks and a tracking event before it reaches the adapter; the
 * close or dismiss callback later runs the caller's part, may preload again and clears the showing
 * flag. Readiness checks feed run counters and can start a preload when the answer is no. Two
 * routines repeat preloading on a timer, and the first configuration is stored so that PreProcess
 * can use it before the adapters exist.
 */
#include "Frameworks/KozuGames/ad/AdManager.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Canvas.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/ad/AdConstant.h"
#include "Frameworks/KozuGames/ad/CompositeAdAdapter.h"
#include "Frameworks/KozuGames/ad/NativeADSizeCalc.h"
#include "Frameworks/KozuGames/ad/PercentAdAdapter.h"
#include "Frameworks/KozuGames/ad/ReenterAd.h"
#include "Frameworks/KozuGames/ad/RewardAdCloseHandler.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "Frameworks/KozuGames/tracking/AdjustDataTracker.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"

namespace KozuGames::ad {

using engine::Debug;
using engine::PlayerPrefs;

namespace {

// These spellings are also sent as event values by Track, so changing them changes what the
// tracking hub receives.
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The load type decides unless it is NONE; only then does isPercentADChose count. NONE with the
// flag set gives PercentAdAdapter, while NONE without it, or no app settings at all, gives
// CompositeAdAdapter.
std::unique_ptr<IAdapterFactory> FactoryFor(const BuildTools::AppConfig* app) {
    const AdLoadType loadType = app ? app->adLoadTypeEnum : AdLoadType::NONE;
    if (loadType != AdLoadType::NONE)
        return AdConstant::GetAdapterFactory(loadType);
    if (app && app->isPercentADChose)
        return std::make_unique<PercentAdAdapter>();
    return std::make_unique<CompositeAdAdapter>();
}

}  // namespace

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

// ---- building the adapter tree ----

void AdManager::InitAd(const std::vector<Config::AdConfig>& adConfigs,
                       std::shared_ptr<Config::IGameConfig> config) {
    gameConfig = std::move(config);
    std::unique_ptr<IAdapterFactory> factory = FactoryFor(BuildTools::AppConfig::Instance());
    std::optional<std::vector<Config::AdConfig>> taken = factory->Init(adConfigs);
    // No result leaves factory_ and adAdapterInstance as they were. An empty list is a different
    // case: the adapter is installed and preloading starts, but there is no first configuration to
    // store.
    if (!taken)
        return;
    // The factory has to outlive this call, because adAdapterInstance is only a plain pointer into
    // the tree it owns. The two are replaced together.
    factory_ = std::move(factory);
    adAdapterInstance = factory_->GetAdapter();
    if (gameConfig && gameConfig->shouldOpenAdjustAdRevenue()) {
        // The tracker is looked up for each record, so one that appears after InitAd still
        // receives the later records.
        ContributionManager.OnContributionAction = [](const AdDetailInfo& info) {
            Debug::Log("发送广告收益至adjust");
            if (tracking::AdjustDataTracker* adjust = tracking::AdjustDataTracker::Instance())
                adjust->trackAdRevenue(info);
        };
    }
    // Replays a showBannerAd call that came before the adapter existed and could only set its
    // flags. hideBanner clears needShowBanner and so cancels the replay.
    if (needShowBanner)
        showBannerAd();
    StartCoroutine(PreloadInterstitialRoutine());
    StartCoroutine(PreloadRewardRoutine());
    if (taken->empty())
        return;
    firstAdConfig = taken->front();
    nlohmann::ordered_json json = *firstAdConfig;
    // PreProcess reads this text back on a later start, when it needs the app-open ids before
    // InitAd has run.
    PlayerPrefs::SetString(kADManagerConfig, json.dump());
    if (firstAdConfig->enableSplash && firstAdConfig->enableReenterAd)
        ReenterAd::Create();
}

// ---- preloading ----

engine::Routine AdManager::PreloadInterstitialRoutine() {
    while (true) {
        Debug::Log("preload Interstitial video!");
        doPreloadInterstitial(false);
        // Read again on each turn, so a changed setting applies from the next wait. With 30 the
        // preload repeats every 30 seconds; with zero, a negative value or no gameConfig it runs
        // once and the routine ends.
        const int interval = gameConfig ? gameConfig->getAdLoadInterval() : 0;
        if (interval <= 0)
            co_return;
        co_await engine::WaitForSeconds(static_cast<float>(interval));
    }
}

// Keeps the timing rules of PreloadInterstitialRoutine but is a separate routine, so the two kinds
// wait and end independently.
engine::Routine AdManager::PreloadRewardRoutine() {
    while (true) {
        Debug::Log("preload reward video!");
        doPreloadReward(false);
        const int interval = gameConfig ? gameConfig->getAdLoadInterval() : 0;
        if (interval <= 0)
            co_return;
        co_await engine::WaitForSeconds(static_cast<float>(interval));
    }
}

void AdManager::preloadInterstitialAd() {
    StartCoroutine(PreloadInterstitialRoutine());
}

void AdManager::preloadRewardAd() {
    StartCoroutine(PreloadRewardRoutine());
}

void AdManager::doPreloadReward(bool isIgnoreReady) {
    if (!adAdapterInstance)
        return;
    if (isIgnoreReady)
        Debug::Log("doPreloadReward isIgnoreReady");
    const std::string extra = getExtraInfo();
    Debug::Log("GroMoreAdAdapter: extra=" + extra);
    // The fresh listener carries no callbacks, so nothing in the manager reacts to the load
    // result; readiness is found out later by asking the adapter.
    adAdapterInstance->preloadRewardVideoAd(true, std::make_shared<AdLoadListener>(), isIgnoreReady,
                                            extra);
}

// Requests both interstitial kinds, which is why canShowImageInterstitialAd can call it too when
// it finds nothing ready.
void AdManager::doPreloadInterstitial(bool isIgnoreReady) {
    if (!adAdapterInstance)
        return;
    if (isIgnoreReady)
        Debug::Log("doPreloadInterstitial isIgnoreReady");
    adAdapterInstance->preloadInterstitialAd(1080, 1920, true, std::make_shared<AdLoadListener>(),
                                             isIgnoreReady);
    adAdapterInstance->preloadImageInterstitialAd(isIgnoreReady);
}

// Works only while shouldOpenADManualLoad is on. The timed routines and the preloads around a show
// call the doPreload methods directly and bypass this condition.
void AdManager::preloadAd(bool ignoreReady) {
    if (!adAdapterInstance || !gameConfig || !gameConfig->shouldOpenADManualLoad())
        return;
    doPreloadReward(ignoreReady);
    doPreloadInterstitial(ignoreReady);
}

// Builds the JSON text sent along with a rewarded-video preload. Preferences that were never
// stored become empty strings, so the keys are present in any case.
std::string AdManager::getExtraInfo() const {
    nlohmann::ordered_json extra;
    extra["token"] = PlayerPrefs::GetString(Utils::GameUtils::CommonUtils_PlayerToken, "");
    extra["userType"] = PlayerPrefs::GetString(Utils::GameUtils::CommonUtils_UserType, "");
    extra["deviceudid"] = Utils::GameUtils::GetUDID();
    const BuildTools::AppConfig* app = BuildTools::AppConfig::Instance();
    extra["gamePackage"] = app ? app->GetFakeOrRealApplicationID() : std::string();
    extra["realGamePackage"] = android::SystemInfo::applicationIdentifier();
    // Indent -1 keeps the text on one line. The replace handler substitutes bytes that are not
    // valid UTF-8; under the default strict handler dump would throw on them and the preload would
    // be lost.
    return extra.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// ---- showing ----

void AdManager::RunHooks(const std::vector<Hook>& hooks, const char* what) {
    for (const Hook& hook : hooks) {
        // The try is inside the loop so that one throwing hook is logged under the list's name and
        // the following ones still run. Empty hooks are skipped because calling an empty
        // std::function throws.
        try {
            if (hook)
                hook();
        } catch (const std::exception& e) {
            Debug::LogError(std::string(what) + ": " + e.what());
        }
    }
}

// Shared ending of the close and dismiss wrappers; the argument picks the kind to refill, and ads
// that are already ready are not forced to reload.
void AdManager::PreloadAfterClose(bool reward) {
    if (!gameConfig || !gameConfig->shouldPreloadAdAfterClose())
        return;
    Debug::Log("preload after close!");
    if (reward)
        doPreloadReward(false);
    else
        doPreloadInterstitial(false);
}

// Changes the given listener in place: its callbacks are copied out, the slots emptied and one
// wrapper put in each. If the slots were not emptied, the original callbacks would run twice, once
// directly and once through the wrapper.
void AdManager::WrapReward(AdShowListener& listener) {
    AdShowListener::CloseCallbacks savedClose = listener.onCloseListener;
    AdShowListener::CodeCallbacks savedDismiss = listener.onDissmissListener;
    listener.onCloseListener = {};
    listener.onDissmissListener = {};
    listener.onCloseListener.Add(
        *this, [this, savedClose](const std::string& id, const std::optional<AdInfo>& given) {
            // A close without details becomes an AdInfo with zero amounts, so the saved callback
            // and the handler both get a value. The interstitial wrapper passes the missing value
            // through instead.
            const AdInfo adInfo = given.value_or(AdInfo{});
            // The caller's code has its own try, so an exception from it does not stop the reward
            // handler, the preload or the flag reset below.
            try {
                savedClose.Invoke(id, adInfo);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("reward close callback: ") + e.what());
            }
            // If CloseHandler throws, the rewardCloseAction hooks are skipped, but the preload and
            // the flag reset are still reached.
            try {
                if (RewardAdCloseHandler* handler = RewardAdCloseHandler::Instance())
                    handler->CloseHandler(adInfo);
                RunHooks(rewardCloseAction, "rewardCloseAction");
            } catch (const std::exception& e) {
                Debug::LogError(std::string("RewardAdCloseHandler: ") + e.what());
            }
            PreloadAfterClose(true);
            // Cleared last, so the callbacks, hooks and preload above still see the video as
            // showing.
            isShowReward = false;
        });
    // A dismissed video reaches neither RewardAdCloseHandler nor the rewardCloseAction hooks; only
    // the saved callback, the preload and the reset run.
    listener.onDissmissListener.Add(*this, [this, savedDismiss](const std::string& id) {
        try {
            savedDismiss.Invoke(id);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("reward dismiss callback: ") + e.what());
        }
        PreloadAfterClose(true);
        isShowReward = false;
    });
}

// Follows the scheme of WrapReward without a close handler. Plain and image interstitials both get
// these wrappers through PrepareInterstitial.
void AdManager::WrapInterstitial(AdShowListener& listener) {
    AdShowListener::CloseCallbacks savedClose = listener.onCloseListener;
    AdShowListener::CodeCallbacks savedDismiss = listener.onDissmissListener;
    listener.onCloseListener = {};
    listener.onDissmissListener = {};
    listener.onCloseListener.Add(
        *this, [this, savedClose](const std::string& id, const std::optional<AdInfo>& adInfo) {
            try {
                savedClose.Invoke(id, adInfo);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("interstitial close callback: ") + e.what());
            }
            RunHooks(interstitialCloseAction, "interstitialCloseAction");
            PreloadAfterClose(false);
            isShowInterstitial = false;
        });
    // Dismissal does not run the interstitialCloseAction hooks, which belong to the close path
    // alone.
    listener.onDissmissListener.Add(*this, [this, savedDismiss](const std::string& id) {
        try {
            savedDismiss.Invoke(id);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("interstitial dismiss callback: ") + e.what());
        }
        PreloadAfterClose(false);
        isShowInterstitial = false;
    });
}

// A key never written counts as 0, so the first call stores 1. The show methods call this once the
// adapter returns, whatever came of the request, so the totals count requests and not finished
// ads.
void AdManager::RaiseStored(const char* key) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
}

void AdManager::ShowRewardBasedVideoWithKey(AdShowListenerPtr listener,
                                            const std::string& position) {
    if (!adAdapterInstance) {
        Debug::LogWarning("no ad adapter to show the rewarded video " + position);
        return;
    }
    if (gameConfig && gameConfig->shouldPreloadAdBeforeShow()) {
        doPreloadInterstitial(false);
        doPreloadReward(false);
    }
    Debug::Log(std::string("shouldPreloadAfterClose:") +
               TrueFalse(gameConfig && gameConfig->shouldPreloadAdAfterClose()));
    // A listener is needed even when the caller wants no callbacks, because the wrappers that
    // preload again and reset isShowReward live in it.
    if (!listener)
        listener = std::make_shared<AdShowListener>();
    // Wrapping and setting the flag come before the adapter call. A callback fired from inside
    // showRewardVideo then finds its wrapper in place, and its reset of the flag is not
    // overwritten afterwards.
    WrapReward(*listener);
    isShowReward = true;
    RunHooks(rewardShowAction, "rewardShowAction");
    tracking::DataTrackingManager::Instance()->trackEvent("RewardVideo_ReqeustShow");
    adAdapterInstance->showRewardVideo(listener, position);
    RaiseStored(kRewardShowCount);
}

// Takes the pointer by reference so that a listener created here for a null argument is the one
// the calling method then hands to the adapter.
void AdManager::PrepareInterstitial(AdShowListenerPtr& listener) {
    if (gameConfig && gameConfig->shouldPreloadAdBeforeShow()) {
        doPreloadInterstitial(false);
        doPreloadReward(false);
    }
    if (!listener)
        listener = std::make_shared<AdShowListener>();
    Debug::Log(std::string("shouldPreloadAfterClose:") +
               TrueFalse(gameConfig && gameConfig->shouldPreloadAdAfterClose()));
    WrapInterstitial(*listener);
    isShowInterstitial = true;
    RunHooks(interstitialShowAction, "interstitialShowAction");
}

void AdManager::ShowInterstitialWithKey(AdShowListenerPtr listener, const std::string& position) {
    // Tested before PrepareInterstitial; otherwise the hooks would run and isShowInterstitial
    // would be set with no ad whose callback could clear it.
    if (!adAdapterInstance) {
        Debug::LogWarning("no ad adapter to show the interstitial " + position);
        return;
    }
    PrepareInterstitial(listener);
    tracking::DataTrackingManager::Instance()->trackEvent("Interstitial_RequestShow");
    adAdapterInstance->showInterstitialAd(listener, position);
    RaiseStored(kInterstitialShowCount);
}

void AdManager::ShowImageInterstitialWithKey(AdShowListenerPtr listener,
                                             const std::string& position) {
    if (!adAdapterInstance) {
        Debug::LogWarning("no ad adapter to show the image interstitial " + position);
        return;
    }
    PrepareInterstitial(listener);
    tracking::DataTrackingManager::Instance()->trackEvent("ImageInterstitial_RequestShow");
    adAdapterInstance->showImageInterstitialAd(listener, position);
    RaiseStored(kImageInterstitialShowCount);
}

// ---- readiness checks ----

int AdManager::Count(bool answer, bool& last, int& counter) {
    counter = answer == last ? counter + 1 : 1;
    last = answer;
    return counter;
}

void AdManager::Track(const std::string& eventName, const std::string& key, bool answer,
                      int count) {
    tracking::DataTrackingManager::Instance()->trackEvent(
        eventName, {{key, TrueFalse(answer)}, {"numCount", std::to_string(count)}});
}

bool AdManager::canShowRewardAd(bool trackingEvent) {
    if (!adAdapterInstance)
        return false;
    const bool answer = adAdapterInstance->canShowRewardAd();
    // Counted before trackingEvent is looked at, so silent calls such as isRewardReady also raise
    // the numCount of the next reported check.
    const int count = Count(answer, isLastRewardCanShow, rewardShowCount);
    if (!trackingEvent)
        return answer;
    // This preload serves a later check: the answer was taken before it and is returned unchanged.
    if (!answer && gameConfig && gameConfig->shouldPreLoadBeforeCheck())
        doPreloadReward(false);
    Track("CanShowReward", "canShow", answer, count);
    return answer;
}

// Has its own last-answer and counter fields, so checks with a price do not interrupt the run of
// the plain ones. The price goes only to the adapter's check, not to the preload.
bool AdManager::canShowHighRewardAdPrice(float price, bool trackingEvent) {
    if (!adAdapterInstance)
        return false;
    const bool answer = adAdapterInstance->canShowHighRewardAdPrice(price);
    const int count = Count(answer, isLastHighRewardCanShow, rewardHighShowCount);
    if (!trackingEvent)
        return answer;
    if (!answer && gameConfig && gameConfig->shouldPreLoadBeforeCheck())
        doPreloadReward(false);
    Track("canShowHighReward", "canShowHighReward", answer, count);
    return answer;
}

// Works like canShowHighRewardAdPrice, with the interstitial fields and an interstitial preload.
bool AdManager::canShowHighInterstitialAdPrice(float price, bool trackingEvent) {
    if (!adAdapterInstance)
        return false;
    const bool answer = adAdapterInstance->canShowHighInterstitialAdPrice(price);
    const int count = Count(answer, isLastHighInterstitialCanShow, interstitialHighShowCount);
    if (!trackingEvent)
        return answer;
    if (!answer && gameConfig && gameConfig->shouldPreLoadBeforeCheck())
        doPreloadInterstitial(false);
    Track("canShowHighInterstitial", "canShowHighInterstitial", answer, count);
    return answer;
}

// There is no switch to silence this check, so a call with an adapter present sends an event.
bool AdManager::canShowInterstitialAd() {
    if (!adAdapterInstance)
        return false;
    const bool answer = adAdapterInstance->canShowInterstitialAd();
    const int count = Count(answer, isLastInterstitialCanShow, interstitialShowCount);
    Track("CanShowInterstitial", "canShow", answer, count);
    if (!answer && gameConfig && gameConfig->shouldPreLoadBeforeCheck())
        doPreloadInterstitial(false);
    return answer;
}

bool AdManager::canShowImageInterstitialAd() {
    if (!adAdapterInstance)
        return false;
    const bool answer = adAdapterInstance->canShowImageInterstitialAd();
    // Uses the same last answer and counter as canShowInterstitialAd, so the two checks form one
    // run: a first yes there and a yes here report numCount 2.
    const int count = Count(answer, isLastInterstitialCanShow, interstitialShowCount);
    Track("CanShowImageInterstitial", "canShow", answer, count);
    if (!answer && gameConfig && gameConfig->shouldPreLoadBeforeCheck())
        doPreloadInterstitial(false);
    return answer;
}

// ---- app-open ad ----

void AdManager::showSplash() {
    if (!adAdapterInstance)
        return;
    const int64_t now = Utils::GameUtils::CurrentTimeMillis();
    // The minutes are widened to 64 bits before the multiplication. With an interval of 5 minutes,
    // a call 4 minutes after the last accepted one is dropped and one at exactly 5 minutes passes;
    // the first call has no earlier time and passes.
    const int64_t interval = static_cast<int64_t>(Config::DefaultGameConfig{}.getReenterAdTime()) *
                             Utils::GameUtils::MINUTE_IN_MILLIS;
    if (lastShowSplashTime && now - *lastShowSplashTime < interval)
        return;
    // Set before the adapter is called, so the wait starts with the request, whether or not an ad
    // appears.
    lastShowSplashTime = now;
    isFirstShowSplash = true;
    adAdapterInstance->showSplash();
}

// ---- banner ----

void AdManager::showBannerAd() {
    // Both flags are set even without an adapter, which lets InitAd show the banner later.
    needShowBanner = true;
    isShowBanner = true;
    if (adAdapterInstance)
        adAdapterInstance->showBannerAd(0, 0, false, std::make_shared<AdShowListener>());
}

void AdManager::hideBanner() {
    needShowBanner = false;
    isShowBanner = false;
    if (adAdapterInstance)
        adAdapterInstance->hideBanner();
}

// ---- native ad ----

void AdManager::showNative(engine::RectTransform* rect, int bound, int style,
                           const std::string& position, engine::Canvas* canvas) {
    // The arguments are kept before the early return so that showLastNative can repeat the request
    // once an adapter exists. The canvas is kept as given, so a null one is searched for again on
    // the repeat.
    lastNativeRect = rect;
    _bound = bound;
    _style = style;
    _pos = position;
    lastNativeCanvas = canvas;
    isShowingNative = true;
    if (!adAdapterInstance || !rect)
        return;
    if (!canvas)
        canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    // Every canvas of the engine is a screen-space overlay: its point is the rectangle's
    // own position.
    const engine::Vector3 point = rect->position();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const std::string pointText = "(" + std::to_string(point.x) + ", " + std::to_string(point.y) +
                                  ", " + std::to_string(point.z) + ")";
    // This check only logs; the ad is still requested. Points exactly on an edge, such as x equal
    // to the screen width, raise no message.
    if (std::fabs(point.x) > screenWidth || point.x < 0 || point.y < 0 ||
        std::fabs(point.y) > screenHeight) {
        Debug::LogError(std::string(NativeADSizeCalc::kPositionWarning) + pointText);
    }
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    int width = static_cast<int>(std::floor(rect->rect().width * scale));
    int height = static_cast<int>(std::floor(rect->rect().height * scale));
    // Subtracting from the screen height turns a position measured from the bottom into a distance
    // from the top, and half the height moves from the centre to the upper edge. With a screen
    // height of 1920, y 960 and height 301, 301 / 2 is 150 and top is 810.
    const int top = static_cast<int>(std::floor(screenHeight - point.y - height / 2));
    int left = 0;
    // The calculator's size and left edge replace those taken from the rectangle, while top keeps
    // the value computed above. Without a calculator left stays 0.
    if (NativeADSizeCalc* calc = NativeADSizeCalc::Instance()) {
        width = calc->GetNaiveWidth();
        height = calc->GetNativeHeight();
        left = calc->GetNativeLeft();
    }
    Debug::Log(">>>>>top" + std::to_string(top) + ">>>>>left" + std::to_string(left) +
               ">>>>>width" + std::to_string(width) + ">>>>>height" + std::to_string(height) +
               "\n>>>>>screenPos" + pointText);
    // With left 0, width 600 and bound 10 the adapter gets 10 and 590: the left and top edges move
    // in, and the right and bottom edges stay where they were.
    adAdapterInstance->showNative(static_cast<float>(left + bound), static_cast<float>(top + bound),
                                  static_cast<float>(width - bound),
                                  static_cast<float>(height - bound), position);
}

void AdManager::showLastNative() {
    // Here showNative receives _pos by reference and assigns it to itself, which leaves a
    // std::string unchanged.
    showNative(lastNativeRect, _bound, _style, _pos, lastNativeCanvas);
}

// Only the flag is cleared; the remembered rectangle and position stay, so showLastNative can
// bring the ad back.
void AdManager::hideNative() {
    if (adAdapterInstance)
        adAdapterInstance->hideNative();
    isShowingNative = false;
}

// ---- the stored first configuration ----

std::optional<Config::AdConfig> AdManager::StoredAdConfig() {
    const std::string text = PlayerPrefs::GetString(kADManagerConfig, "");
    if (text.empty())
        return std::nullopt;
    // Malformed JSON and a failed conversion to AdConfig both end in the catch, so the caller sees
    // them as if nothing were stored.
    try {
        return nlohmann::ordered_json::parse(text).get<Config::AdConfig>();
    } catch (const std::exception& e) {
        Debug::Log(std::string("解析本地广告配置出错") + e.what());
        return std::nullopt;
    }
}

void AdManager::PreProcess() {
    if (adAdapterInstance)
        return;
    std::optional<Config::AdConfig> config = StoredAdConfig();
    if (!config)
        config = Config::GameConfigHelper::GetLocalAdConfig();
    // isFirstShowSplash is set only when the hook is really called. Without a registered hook it
    // stays false, so a later PreProcess can still deliver the ids; after a delivery, further
    // calls stop here.
    if (!config || isFirstShowSplash || !config->enableSplash || !preSplashAction)
        return;
    isFirstShowSplash = true;
    preSplashAction(config->splashID, config->app_id, config->slot_id, config->adsourceId);
}

}  // namespace KozuGames::ad
