// The one entry point through which the game shows ads of every kind: rewarded videos,
// interstitials, image interstitials, the banner, the native (medium rectangle) ad and the
// app-open ad. InitAd builds the adapter tree the app settings' load type names from the
// configuration's ad list; rewarded videos and interstitials are then kept preloaded. Each
// show wraps the caller's close and dismiss callbacks so that the manager can preload again
// and hand closed rewarded videos to RewardAdCloseHandler. Every request and readiness
// check is reported to the tracking hub. Before InitAd (or after one that built nothing)
// nothing is ready and every request does nothing. Main thread only.
//
//   AdManager::Instance()->InitAd(config->adConfigs, config);
//   if (AdManager::Instance()->canShowRewardAd()) AdManager::Instance()->
//       ShowRewardBasedVideoWithKey(listener, "Revive");
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Frameworks/KozuGames/Config/AdConfig.h"
#include "Frameworks/KozuGames/Config/IGameConfig.h"
#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/KozuGames/ad/AdContributionManager.h"
#include "Frameworks/KozuGames/ad/IAdAdapter.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace KozuGames::ad {

class AdManager : public Singleton::SingletonComponent<AdManager> {
  public:
    // Stored settings.
    static constexpr const char* kADManagerConfig = "ADManagerConfig";
    static constexpr const char* kRewardShowCount = "RewardShowCount";
    static constexpr const char* kInterstitialShowCount = "InterstitialShowCount";
    static constexpr const char* kImageInterstitialShowCount = "ImageInterstitialShowCount";

    using Hook = std::function<void()>;
    using PreSplashAction =
        std::function<void(const std::string& splashID, const std::string& appId,
                           const std::string& slotId, const std::string& adsourceId)>;

    AdManager();
    ~AdManager() override;

    void InitAd(const std::vector<Config::AdConfig>& adConfigs,
                std::shared_ptr<Config::IGameConfig> config);

    void showBannerAd();
    void hideBanner();
    bool NeedShowBanner() const { return needShowBanner; }
    void set_NeedShowBanner(bool value) { needShowBanner = value; }

    void preloadAd(bool ignoreReady = false);
    void preloadADIngoreReady() { preloadAd(true); }
    // One more preload routine of the kind.
    void preloadInterstitialAd();
    void preloadRewardAd();

    // A missing listener is replaced by an empty one.
    void ShowRewardBasedVideoWithKey(AdShowListenerPtr listener, const std::string& position);
    void ShowInterstitialWithKey(AdShowListenerPtr listener, const std::string& position);
    void ShowImageInterstitialWithKey(AdShowListenerPtr listener, const std::string& position);

    bool isRewardReady() { return canShowRewardAd(false); }
    bool canShowRewardAd(bool trackingEvent = true);
    bool canShowHighRewardAdPrice(float price, bool trackingEvent = true);
    bool canShowHighInterstitialAdPrice(float price, bool trackingEvent = true);
    bool canShowImageInterstitialAd();
    bool canShowInterstitialAd();

    // The app-open ad, at most once per ReenterAdTime minutes.
    void showSplash();

    // The native ad over `rect` (its nearest canvas when none is given), `bound` pixels in.
    void showNative(engine::RectTransform* rect, int bound, int style, const std::string& position,
                    engine::Canvas* canvas = nullptr);
    void showLastNative();
    void hideNative();

    std::string getExtraInfo() const;

    // Before the adapters exist: hands the stored (else packaged) first ad configuration's
    // app-open ids to the pre-splash hook.
    void PreProcess();
    void SetPreSplashAction(PreSplashAction action) { preSplashAction = std::move(action); }
    void SetRewardShowAction(Hook action) { rewardShowAction.push_back(std::move(action)); }
    void SetRewardCloseAction(Hook action) { rewardCloseAction.push_back(std::move(action)); }
    void SetInterstitialShowAction(Hook action) {
        interstitialShowAction.push_back(std::move(action));
    }
    void SetInterstitialCloseAction(Hook action) {
        interstitialCloseAction.push_back(std::move(action));
    }

    // The stored first configuration ("ADManagerConfig"); none when absent or unreadable.
    static std::optional<Config::AdConfig> StoredAdConfig();

    IAdAdapter* adapter() const { return adAdapterInstance; }
    const std::shared_ptr<Config::IGameConfig>& config() const { return gameConfig; }

    std::shared_ptr<Config::IGameConfig> gameConfig;
    bool needShowBanner = false;
    bool isShowBanner = false;
    bool isShowReward = false;
    bool isShowInterstitial = false;
    bool isLastRewardCanShow = false;
    int rewardShowCount = 0;
    bool isLastHighRewardCanShow = false;
    int rewardHighShowCount = 0;
    bool isLastInterstitialCanShow = false;
    int interstitialShowCount = 0;
    bool isLastHighInterstitialCanShow = false;
    int interstitialHighShowCount = 0;
    bool isFirstShowSplash = false;
    std::optional<Config::AdConfig> firstAdConfig;
    PreSplashAction preSplashAction;
    std::vector<Hook> rewardShowAction, rewardCloseAction, interstitialShowAction,
        interstitialCloseAction;
    AdContributionManager ContributionManager;
    // Unix milliseconds of the last app-open request; none is the earliest date.
    std::optional<int64_t> lastShowSplashTime;

    bool isShowingNative = false;
    engine::RectTransform* lastNativeRect = nullptr;
    int _bound = 0;
    int _style = 0;
    std::string _pos;
    engine::Canvas* lastNativeCanvas = nullptr;

  private:
    void doPreloadReward(bool isIgnoreReady);
    void doPreloadInterstitial(bool isIgnoreReady);
    engine::Routine PreloadRewardRoutine();
    engine::Routine PreloadInterstitialRoutine();
    // Puts the close / dismiss wrappers in the listener's slots.
    void WrapReward(AdShowListener& listener);
    void WrapInterstitial(AdShowListener& listener);
    void PreloadAfterClose(bool reward);
    void PrepareInterstitial(AdShowListenerPtr& listener);
    void RunHooks(const std::vector<Hook>& hooks, const char* what);
    static int Count(bool answer, bool& last, int& counter);
    static void RaiseStored(const char* key);
    void Track(const std::string& eventName, const std::string& key, bool answer, int count);

    IAdAdapter* adAdapterInstance = nullptr;
    // Owns the tree whose root is adAdapterInstance.
    std::unique_ptr<IAdapterFactory> factory_;
};

}  // namespace KozuGames::ad
