// The network adapter of the mediation SDK (network key "max"): starts the SDK, loads and
// shows rewarded videos and interstitials behind a ready check and a busy state with its
// time-out, shows the banner, the medium rectangle ("native") and the app-open ad, counts
// load failures and reports them in batches, and turns the SDK's callbacks into listener
// calls, tracked events and revenue records.
//
// The ad manager is not reached from here: the revenue records go to the
// AdContributionManager given at registration, and whether the game still wants the banner
// (for the retry after a failed banner load) is asked of the given hook, or else follows
// this adapter's own last show / hide.
//
//   MaxAdAdapter::Register(adManager.ContributionManager, [&] { return adManager.isShowBanner; });
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Object.h"
#include "Frameworks/KozuGames/ad/AdContributionManager.h"
#include "Frameworks/KozuGames/ad/IAdAdapter.h"
#include "Optional/Max/MaxSdkEvent.h"

namespace Optional::Max {

class MaxRewardCallback;
class MaxInterstitialCallback;
class MaxBannerCallback;
class MaxOpenAdCallBack;
struct MaxAdInfo;

class MaxAdAdapter : public KozuGames::ad::IAdAdapter {
  public:
    using WantsBanner = std::function<bool()>;

    MaxAdAdapter(KozuGames::ad::AdContributionManager& contribution,
                 WantsBanner wantsBanner = nullptr);
    ~MaxAdAdapter() override;

    // Registers "MaxAdAdapter" with the adapter registry; the manager must outlive every
    // adapter made.
    static void Register(KozuGames::ad::AdContributionManager& contribution,
                         WantsBanner wantsBanner = nullptr);

    void init(const std::string& appID, const std::string& appKey,
              const KozuGames::Config::AdConfig& config) override;
    void preloadRewardVideoAd(
        bool vertical, KozuGames::ad::AdLoadListenerPtr listener, bool isIgnoreReady = false,
        const std::optional<std::string>& rewardAdParams = std::nullopt) override;
    void preloadInterstitialAd(int width, int height, bool vertical,
                               KozuGames::ad::AdLoadListenerPtr listener,
                               bool isIgnoreReady = false) override;
    void hideBanner() override;
    void showBannerAd(int width, int height, bool showAtTop,
                      KozuGames::ad::AdShowListenerPtr listener) override;
    void showInterstitialAd(KozuGames::ad::AdShowListenerPtr listener,
                            const std::string& position) override;
    void showRewardVideo(KozuGames::ad::AdShowListenerPtr listener,
                         const std::string& position) override;
    bool canShowRewardAd() override;
    bool canShowInterstitialAd() override;
    void showNative(float x, float y, float width, float height,
                    const std::string& position) override;
    void hideNative() override;
    void showSplash() override;
    bool canShowHighInterstitialAdPrice(float price) override;
    bool canShowHighRewardAdPrice(float price) override;
    std::optional<KozuGames::Config::AdConfig> getConfig() override;
    bool canShowImageInterstitialAd() override;
    void showImageInterstitialAd(KozuGames::ad::AdShowListenerPtr listener,
                                 const std::string& position) override;
    void preloadImageInterstitialAd(bool isIgnoreReady = false) override;

    // ---- for the callback owners ----
    const KozuGames::Config::AdConfig& config() const { return _adConfig; }
    bool isInitialized() const { return initialized; }
    KozuGames::ad::AdShowListenerPtr rewardShowListener, interstitialShowListener;
    KozuGames::ad::AdLoadListenerPtr rewardLoadListener, interstitialLoadListener;
    std::string lastRewardPosition, lastInterstitialPosition;
    bool _isNeedShowSplash = false;
    // Sends a revenue record of the SDK's impression to the contribution manager.
    void Contribute(const MaxAdInfo& info, KozuGames::ad::AdType format) const;
    bool WantsBannerShown() const;
    // Dies with the adapter: callbacks queued for the main thread check it first.
    engine::LifeWatch Watch() const { return lifetime_.Watch(); }
    const engine::Object& lifetime() const { return lifetime_; }

    // Failures counted for the next batch, by unit id followed by message.
    const std::map<std::string, int>& rewardErrors() const { return rewardErrorDic; }
    const std::map<std::string, int>& interstitialErrors() const { return interstitialErrorDic; }
    MaxRewardCallback* rewardCallback() const { return _rewardCallback.get(); }
    MaxInterstitialCallback* interstitialCallback() const { return _interstitialCallback.get(); }
    MaxOpenAdCallBack* openAdCallback() const { return _openAdCallback.get(); }

  private:
    void SendErrorReports();
    void CreateOpenAdCallback();
    float DefaultNativeX() const;
    float DefaultNativeY() const;

    KozuGames::ad::AdContributionManager& contribution_;
    WantsBanner wantsBanner_;
    bool bannerShown_ = false;
    engine::Object lifetime_;

    KozuGames::Config::AdConfig _adConfig;
    bool initialized = false;
    std::unique_ptr<MaxRewardCallback> _rewardCallback;
    std::unique_ptr<MaxInterstitialCallback> _interstitialCallback;
    std::unique_ptr<MaxBannerCallback> _bannerCallback;
    std::unique_ptr<MaxOpenAdCallBack> _openAdCallback;
    std::map<std::string, int> rewardErrorDic, interstitialErrorDic;
    // Time of the last failure batch; none is the earliest date, so the first is due at once.
    std::optional<int64_t> lastSendErrorTime;
    MaxSdkSubscription sdkStarted_;
};

}  // namespace Optional::Max
