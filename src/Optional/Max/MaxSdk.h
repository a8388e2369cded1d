// The mediation SDK as this machine has it: the shape of the real one by role (SDK key,
// initialise and its started notification; per ad unit is-ready / load / show for rewarded
// ads, interstitials and app-open ads; create / position / show / hide for the banner and
// the medium rectangle; callbacks; impression revenue; reward grants), with its ads served
// by the local backend's ad path ("<server>/load", "<server>/impression", see
// docs/ads.md). Each load is one HTTP request through the engine's client, so fills, no
// fills, failures, time-outs and revenue are real network events, and no frame waits.
//
// Every callback arrives on the main thread through the main-thread dispatcher (never
// inside the call that caused it). The full-screen ad on screen plays in real time
// (Advance, driven each frame by a component on the persistent object "MaxSdk"); its state
// is there for a renderer, and the user's close and click come back through CloseShownAd
// and ClickShownAd. Main thread only.
//
//   MaxSdk& sdk = MaxSdk::Instance();
//   auto loaded = sdk.Rewarded.OnAdLoadedEvent.Subscribe([](auto& unit, auto& info) { ... });
//   sdk.SetSdkKey(key); sdk.InitializeSdk(); sdk.LoadRewardedAd("local-rewarded");
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Object.h"
#include "Optional/Max/MaxSdkEvent.h"
#include "Optional/Max/MaxSdkTypes.h"

namespace engine {
class HttpOperation;
}

namespace Optional::Max {

struct MaxLoadAnswer;

// The callbacks of one ad format (banners have no reward, full-screen ads no expansion).
struct MaxAdEvents {
    MaxSdkEvent<const std::string&, const MaxAdInfo&> OnAdLoadedEvent;
    MaxSdkEvent<const std::string&, const MaxErrorInfo&> OnAdLoadFailedEvent;
    MaxSdkEvent<const std::string&, const MaxAdInfo&> OnAdDisplayedEvent;
    MaxSdkEvent<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailedEvent;
    MaxSdkEvent<const std::string&, const MaxAdInfo&> OnAdClickedEvent;
    MaxSdkEvent<const std::string&, const MaxAdInfo&> OnAdHiddenEvent;
    MaxSdkEvent<const std::string&, const MaxReward&, const MaxAdInfo&> OnAdReceivedRewardEvent;
    MaxSdkEvent<const std::string&, const MaxAdInfo&> OnAdRevenuePaidEvent;
    MaxSdkEvent<const std::string&, const MaxAdInfo&> OnAdExpandedEvent;
    MaxSdkEvent<const std::string&, const MaxAdInfo&> OnAdCollapsedEvent;
};

enum class MaxBannerPosition { TopCenter, BottomCenter };

class MaxSdk {
  public:
    // The ad server unless SetServerUrl says otherwise; "${backend}" is the backend the app
    // talks to (placeholders are applied when the SDK initialises).
    static constexpr const char* kDefaultServerUrl = "${backend}/ad";
    static constexpr int kDefaultRequestTimeoutSeconds = 10;

    static MaxSdk& Instance();
    // Null when no SDK exists (nothing asked for it since the last Reset).
    static MaxSdk* IfExists();
    // Forgets every unit, setting and subscriber and aborts what is in flight (between games
    // in one process, and between tests). Callbacks already queued are dropped.
    static void Reset();

    ~MaxSdk();

    // Settings of the stand-in (not of the real SDK).
    void SetServerUrl(std::string url);
    const std::string& serverUrl() const { return serverUrl_; }
    // Whole seconds a load or impression request may take before it fails as a time-out.
    void SetRequestTimeoutSeconds(int seconds);

    void SetSdkKey(const std::string& sdkKey) { sdkKey_ = sdkKey; }
    const std::string& sdkKey() const { return sdkKey_; }
    // Starts the SDK; OnSdkInitializedEvent follows on the main thread. Loads before it fail.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    void ShowMediationDebugger();
    bool mediationDebuggerShown() const { return debuggerShown_; }

    void LoadRewardedAd(const std::string& unit) { Load(MaxAdFormat::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const {
        return IsReady(MaxAdFormat::Rewarded, unit);
    }
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "") {
        Show(MaxAdFormat::Rewarded, unit, placement);
    }
    void LoadInterstitial(const std::string& unit) { Load(MaxAdFormat::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const {
        return IsReady(MaxAdFormat::Interstitial, unit);
    }
    void ShowInterstitial(const std::string& unit, const std::string& placement = "") {
        Show(MaxAdFormat::Interstitial, unit, placement);
    }
    void LoadAppOpenAd(const std::string& unit) { Load(MaxAdFormat::AppOpen, unit); }
    bool IsAppOpenAdReady(const std::string& unit) const {
        return IsReady(MaxAdFormat::AppOpen, unit);
    }
    void ShowAppOpenAd(const std::string& unit, const std::string& placement = "") {
        Show(MaxAdFormat::AppOpen, unit, placement);
    }

    // Creating starts the first load; showing a view whose load failed loads again.
    void CreateBanner(const std::string& unit, MaxBannerPosition position);
    void SetBannerBackgroundColor(const std::string& unit, const std::string& color);
    void ShowBanner(const std::string& unit) { ShowView(MaxAdFormat::Banner, unit, true); }
    void HideBanner(const std::string& unit) { ShowView(MaxAdFormat::Banner, unit, false); }
    // Top-left corner in density-independent points.
    void CreateMRec(const std::string& unit, float x, float y);
    void UpdateMRecPosition(const std::string& unit, float x, float y);
    void ShowMRec(const std::string& unit) { ShowView(MaxAdFormat::MRec, unit, true); }
    void HideMRec(const std::string& unit) { ShowView(MaxAdFormat::MRec, unit, false); }

    // The full-screen ad on screen, or null.
    const MaxShownAd* ShownAd() const { return shown_ ? &shown_->state : nullptr; }
    // The user's close: false (and nothing happens) while the ad may not be closed yet.
    bool CloseShownAd();
    void ClickShownAd();
    // A banner or medium rectangle, or null when it was never created.
    const MaxViewAd* ViewAd(MaxAdFormat format, const std::string& unit) const;
    void ClickViewAd(MaxAdFormat format, const std::string& unit);
    // Every banner and medium rectangle created, in unit order.
    std::vector<const MaxViewAd*> ViewAds() const;
    // Plays the ad on screen on by that much real time.
    void Advance(double seconds);

    // Loads and impression requests in flight (tests and diagnostics).
    int RequestsInFlight() const;

    MaxSdkEvent<> OnSdkInitializedEvent;
    MaxAdEvents Rewarded;
    MaxAdEvents Interstitial;
    MaxAdEvents AppOpen;
    MaxAdEvents Banner;
    MaxAdEvents MRec;

    MaxAdEvents& EventsOf(MaxAdFormat format);

  private:
    MaxSdk();

    struct Unit {
        MaxAdFormat format = MaxAdFormat::Rewarded;
        std::string id;
        std::shared_ptr<engine::HttpOperation> request;
        uint64_t generation = 0;
        std::unique_ptr<MaxLoadAnswer> ad;  // a fill not yet shown
        MaxAdInfo info;                     // of the last fill
        MaxViewAd view;                     // banners and medium rectangles
    };
    struct Shown {
        MaxShownAd state;
        MaxAdInfo info;
    };
    using UnitKey = std::pair<MaxAdFormat, std::string>;

    Unit& UnitOf(MaxAdFormat format, const std::string& unit);
    const Unit* FindUnit(MaxAdFormat format, const std::string& unit) const;
    void Load(MaxAdFormat format, const std::string& unit);
    void Loaded(const UnitKey& key, uint64_t generation, engine::HttpOperation& operation);
    bool IsReady(MaxAdFormat format, const std::string& unit) const;
    void Show(MaxAdFormat format, const std::string& unit, const std::string& placement);
    void ShowView(MaxAdFormat format, const std::string& unit, bool visible);
    void CreateView(MaxAdFormat format, const std::string& unit);
    // Counts the impression with the backend; its revenue is paid when it answers.
    void CountImpression(const MaxLoadAnswer& ad, MaxAdInfo info);
    void EnsureDriver();
    // Runs `action` on the main thread through the dispatcher, unless the SDK is reset first.
    void Post(std::function<void()> action);
    void FailLoad(MaxAdFormat format, const std::string& unit, MaxErrorInfo error);

    std::shared_ptr<bool> alive_;
    std::string serverUrl_;
    bool serverUrlSet_ = false;
    int requestTimeoutSeconds_ = kDefaultRequestTimeoutSeconds;
    std::string sdkKey_;
    bool initialized_ = false;
    bool debuggerShown_ = false;
    std::map<UnitKey, Unit> units_;
    std::map<uint64_t, std::shared_ptr<engine::HttpOperation>> impressions_;
    uint64_t nextImpression_ = 0;
    std::optional<Shown> shown_;
    engine::LifeWatch driver_;
};

}  // namespace Optional::Max
