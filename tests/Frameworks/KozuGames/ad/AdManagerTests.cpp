// The ad manager over a scripted network: the adapter tree it builds, the preload routines,
// the wrapped listeners and what they hand on, readiness-check tracking, the app-open ad's
// time rules and its re-show on return to the foreground.
#include "Frameworks/KozuGames/ad/AdManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tracking/TrackingFixture.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Utils/GameUtils.h"
#include "Frameworks/KozuGames/ad/AdAdapterRegistry.h"
#include "Frameworks/KozuGames/ad/CompositeAdAdapter.h"
#include "Frameworks/KozuGames/ad/PercentAdAdapter.h"
#include "Frameworks/KozuGames/ad/PercentEachAdAdapter.h"
#include "Frameworks/KozuGames/ad/RewardAdCloseHandler.h"
#include "Frameworks/KozuGames/android/DesktopHost.h"

namespace KozuGames::ad {
namespace {

using Config::AdConfig;
using Config::DefaultGameConfig;
using engine::PlayerPrefs;
using Strings = std::vector<std::string>;

// What the scripted network is ready for, what it was asked and the listeners it holds.
struct Network {
    // The three flags are the adapter's answers to readiness checks; a test sets them before it
    // asks the manager.
    bool rewardReady = false;
    bool interstitialReady = false;
    bool imageReady = false;
    Strings calls;
    // The listener of the latest show call. The adapter never calls it, so a test plays the
    // network by calling onClose or onDissmiss on it at a moment of its choice.
    AdShowListenerPtr shown;

    // Compares whole entries, so "showReward" doesn't count "showReward Revive".
    int CountOf(const std::string& call) const {
        int count = 0;
        for (const std::string& made : calls)
            count += made == call;
        return count;
    }
};

// Stands in for a real ad network: it records each request and answers from the flags. Its state
// lies in the Network it refers to, so adapters built one after another write to the same record,
// and that Network must outlive them.
class ScriptAdAdapter : public IAdAdapter {
  public:
    explicit ScriptAdAdapter(Network& network) : n_(network) {}
    void init(const std::string&, const std::string&, const AdConfig& config) override {
        config_ = config;
    }
    void preloadRewardVideoAd(bool, AdLoadListenerPtr, bool,
                              const std::optional<std::string>&) override {
        n_.calls.push_back("preloadReward");
    }
    void preloadInterstitialAd(int, int, bool, AdLoadListenerPtr, bool) override {
        n_.calls.push_back("preloadInterstitial");
    }
    void hideBanner() override { n_.calls.push_back("hideBanner"); }
    void showBannerAd(int, int, bool, AdShowListenerPtr) override {
        n_.calls.push_back("showBanner");
    }
    // The position is part of the entry, so a test can check that the manager passed it on
    // unchanged.
    void showInterstitialAd(AdShowListenerPtr listener, const std::string& position) override {
        n_.shown = listener;
        n_.calls.push_back("showInterstitial " + position);
    }
    void showRewardVideo(AdShowListenerPtr listener, const std::string& position) override {
        n_.shown = listener;
        n_.calls.push_back("showReward " + position);
    }
    bool canShowRewardAd() override { return n_.rewardReady; }
    bool canShowInterstitialAd() override { return n_.interstitialReady; }
    // The coordinates are cut to whole numbers to keep the entry short.
    void showNative(float x, float y, float w, float h, const std::string&) override {
        n_.calls.push_back("showNative " + std::to_string(int(x)) + "," + std::to_string(int(y)) +
                           " " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
    }
    void hideNative() override { n_.calls.push_back("hideNative"); }
    void showSplash() override { n_.calls.push_back("showSplash"); }
    // The price is ignored: the flag alone decides, here and in the reward check below.
    bool canShowHighInterstitialAdPrice(float) override { return n_.interstitialReady; }
    bool canShowHighRewardAdPrice(float) override { return n_.rewardReady; }
    // Holds a value even before init, then a default configuration, so callers never get nullopt
    // from this adapter.
    std::optional<AdConfig> getConfig() override { return config_; }
    bool canShowImageInterstitialAd() override { return n_.imageReady; }
    void showImageInterstitialAd(AdShowListenerPtr listener, const std::string& position) override {
        n_.shown = listener;
        n_.calls.push_back("showImageInterstitial " + position);
    }
    void preloadImageInterstitialAd(bool) override { n_.calls.push_back("preloadImage"); }

  private:
    Network& n_;
    AdConfig config_;
};

// A fresh configuration on each call, so a test may change its copy, such as setting the weight to
// 0, without touching the others.
AdConfig ScriptNetwork() {
    AdConfig config;
    config.adID = "script";
    config.enableReward = config.enableInterstitial = config.enableSplash = true;
    config.enableBanner = true;
    config.rewardID = "script-rv";
    config.interstitialID = "script-int";
    config.imageInterstitialID = "script-img";
    return config;
}

// Joins the scripted network, a clock that stands still and the tracking journal of the base
// class, so a test can see both what the manager asked of the network and what it tracked.
class AdManagerTest : public tracking::TrackingFixture {
  protected:
    // Runs before the test asks for a manager, so the factory, the clock and the settings are in
    // place when InitAd builds the adapters.
    AdManagerTest() {
        AdAdapterRegistry::Register("ScriptAdAdapter",
                                    [this] { return std::make_unique<ScriptAdAdapter>(network); });
        Utils::GameUtils::SetClock([this] { return nowMs; });
        RewardAdCloseHandler::ResetRun();
        UseApp(R"({"adjustKey": "adj", "trackingIOManualInit": false})");
        config->preloadAdAfterClose = true;
        // With interval 0 the preload routine makes a single pass, so no timed load slips in among
        // the calls a test compares exactly.
        config->adLoadInterval = 0;
    }
    // The registered factory captures this fixture, so it has to go before the fixture does.
    ~AdManagerTest() override { AdAdapterRegistry::Reset(); }

    // Registers the new text before the old instance is dropped, so the next Instance() reads it.
    // Tests call this again to change the settings halfway.
    void UseApp(const std::string& json) {
        engine::Resources::RegisterText(BuildTools::AppConfig::kResource, json);
        BuildTools::AppConfig::ResetInstance();
        tracking::DataTrackingManager::StartUp(BuildTools::AppConfig::Instance());
        engine::Debug::SetLogEnabled(true);
        // Tests may call UseApp several times; a second registration of the same tracker could
        // enter each event twice and spoil the counts.
        if (!registered_) {
            hub->RegisterTracker(tracker);
            registered_ = true;
        }
    }
    // InitAd starts preloading, so tests that compare the list of calls clear it after this
    // returns.
    AdManager* Started() {
        AdManager* manager = AdManager::Instance();
        manager->InitAd({ScriptNetwork()}, config);
        RewardAdCloseHandler::Instance()->Init(config);  // as the configuration event does
        return manager;
    }
    // The tracked events of one name with their "numCount" values.
    Strings Counts(const std::string& event, const std::string& key) const {
        Strings counts;
        for (const auto& entry : journal.entries) {
            if (entry.who == "A" && entry.eventName == event && entry.parameters) {
                // Find gives a pointer to an optional, so a missing key and an empty value are
                // separate cases; both are written as "?". A second "no" in a row reads "False:2".
                const auto* answer = entry.parameters->Find(key);
                const auto* count = entry.parameters->Find("numCount");
                counts.push_back((answer && *answer ? **answer : "?") + ":" +
                                 (count && *count ? **count : "?"));
            }
        }
        return counts;
    }
    int Tracked(const std::string& event) const {
        int count = 0;
        for (const std::string& name : journal.Events("A"))
            count += name == event;
        return count;
    }

    Network network;
    std::shared_ptr<DefaultGameConfig> config = std::make_shared<DefaultGameConfig>();
    // Milliseconds. Stands still until a test adds to it, so the app-open ad's interval doesn't
    // depend on how long the test runs.
    int64_t nowMs = 1'767'000'000'000;
    // The name "A" is what Counts and Tracked filter the journal by.
    tracking::RecordingTracker tracker{journal, "A"};
    bool registered_ = false;
};

TEST_F(AdManagerTest, PreloadsOncePerIntervalOrOnceWithoutOne) {
    for (int interval : {0, 4}) {
        SCOPED_TRACE(interval);
        // Cleared before Started and not after it, because the pass at time 0 belongs to the
        // count.
        network.calls.clear();
        config->adLoadInterval = interval;
        AdManager* manager = Started();
        Frames(85, 0.1);  // 8.5 s: passes at 0, 4 and 8 s
        const int passes = interval == 0 ? 1 : 3;
        EXPECT_EQ(network.CountOf("preloadReward"), passes);
        EXPECT_EQ(network.CountOf("preloadInterstitial"), passes);
        EXPECT_EQ(network.CountOf("preloadImage"), passes);
        // Both rounds go through Instance(), so a routine left from one round could add its loads
        // to the next.
        manager->StopAllCoroutines();
    }
}

// The network never sees the caller's listener but a wrapper around it, which hands the event on,
// runs the hooks, counts the reward, preloads again and clears the showing flag. The three parts
// go through a close, an early dismissal, and a close after the asker is gone.
TEST_F(AdManagerTest, ARewardedVideoIsWrappedAndHandedOnWhenItCloses) {
    AdManager* manager = Started();
    network.calls.clear();
    network.rewardReady = true;
    engine::GameObject* window = engine::GameObject::Create("Window");
    std::vector<std::string> closes, dismisses;
    int hookRuns = 0;
    manager->SetRewardCloseAction([&] { ++hookRuns; });
    // The show must reach the network even though this hook throws.
    manager->SetRewardShowAction([] { throw std::runtime_error("a broken hook"); });

    auto listener = std::make_shared<AdShowListener>();
    listener->onCloseListener.Add(*window, [&](const std::string& id, const auto& info) {
        // The network passes no value information below, so a value here means the wrapper filled
        // one in. A failed assertion leaves only this lambda; the comparison of closes then fails
        // as well.
        ASSERT_TRUE(info.has_value());
        closes.push_back(id + " " + std::to_string(info->ecpm) + " " + std::to_string(info->price) +
                         " [" + info->ad_source_id + "]");
        throw std::runtime_error("a broken caller");  // the wrapper goes on
    });
    listener->onDissmissListener.Add(*window,
                                     [&](const std::string& id) { dismisses.push_back(id); });
    manager->ShowRewardBasedVideoWithKey(listener, "Revive");
    // The flag, the stored count and the event are all set by the request itself, before the
    // network has reported anything.
    EXPECT_TRUE(manager->isShowReward);
    EXPECT_EQ(network.calls, Strings{"showReward Revive"});
    EXPECT_EQ(PlayerPrefs::GetInt(AdManager::kRewardShowCount, 0), 1);
    EXPECT_EQ(Tracked("RewardVideo_ReqeustShow"), 1);

    // The network closes it with its reward but no value information.
    network.shown->onClose("script-rv");
    // to_string writes six decimals, so the empty information reads as two zeros and an empty
    // source.
    EXPECT_EQ(closes, Strings{"script-rv 0.000000 0.000000 []"});
    EXPECT_EQ(RewardAdCloseHandler::OpenRewardAdTimes(), 1) << "handed to the close handler";
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(network.calls, (Strings{"showReward Revive", "preloadReward"}))
        << "preloaded again after the close";
    EXPECT_FALSE(manager->isShowReward);

    // Closed early: the dismissal is handed on and preloads again, nothing is counted.
    network.calls.clear();
    auto second = std::make_shared<AdShowListener>();
    // Only a dismissal callback is added here, so the close path has to stay out of it: the reward
    // count below remains at 1.
    second->onDissmissListener.Add(*window,
                                   [&](const std::string& id) { dismisses.push_back(id); });
    manager->ShowRewardBasedVideoWithKey(second, "prop");
    network.shown->onDissmiss("script-rv");
    EXPECT_EQ(dismisses, Strings{"script-rv"});
    EXPECT_EQ(RewardAdCloseHandler::OpenRewardAdTimes(), 1);
    EXPECT_EQ(network.calls, (Strings{"showReward prop", "preloadReward"}));
    EXPECT_FALSE(manager->isShowReward);

    // The asker is gone before its video ends: its callback is dropped, the count is not.
    auto third = std::make_shared<AdShowListener>();
    third->onCloseListener.Add(
        *window, [&](const std::string&, const auto&) { closes.push_back("after the window"); });
    manager->ShowRewardBasedVideoWithKey(third, "prop");
    // The frame after this lets the destruction take effect before the network reports the close.
    engine::GameObject::Destroy(window);
    Frames(1);
    network.shown->onClose("script-rv", AdInfo{55, 0.05, "src"});
    EXPECT_EQ(closes.size(), 1u);
    EXPECT_EQ(RewardAdCloseHandler::OpenRewardAdTimes(), 2);
    // Shows are counted, not rewards: three requests were made, but only the two that closed with
    // a reward reached the close handler.
    EXPECT_EQ(PlayerPrefs::GetInt(AdManager::kRewardShowCount, 0), 3);
}

// The caller passes no listener, yet the network must get one, or the close would neither run the
// hook nor clear the flag nor preload.
TEST_F(AdManagerTest, TheInterstitialAtCloseRedPacketNeedsNoListener) {
    AdManager* manager = Started();
    network.calls.clear();
    network.interstitialReady = network.imageReady = true;
    int hookRuns = 0;
    manager->SetInterstitialCloseAction([&] { ++hookRuns; });
    manager->ShowInterstitialWithKey(nullptr, "CloseRedPacket");
    ASSERT_NE(network.shown, nullptr);
    EXPECT_TRUE(manager->isShowInterstitial);
    EXPECT_EQ(Tracked("Interstitial_RequestShow"), 1);
    network.shown->onClose("script-int");
    EXPECT_EQ(hookRuns, 1);
    EXPECT_FALSE(manager->isShowInterstitial);
    EXPECT_EQ(RewardAdCloseHandler::OpenRewardAdTimes(), 0) << "only rewarded videos are counted";
    // One close loads both kinds again, the plain interstitial first and then the image one.
    EXPECT_EQ(network.calls,
              (Strings{"showInterstitial CloseRedPacket", "preloadInterstitial", "preloadImage"}));
    EXPECT_EQ(PlayerPrefs::GetInt(AdManager::kInterstitialShowCount, 0), 1);

    // The image interstitial has its own event and its own stored count, so the plain one's count
    // of 1 is not touched.
    manager->ShowImageInterstitialWithKey(nullptr, "Level");
    EXPECT_EQ(Tracked("ImageInterstitial_RequestShow"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(AdManager::kImageInterstitialShowCount, 0), 1);
}

TEST_F(AdManagerTest, ReadinessChecksTrackTheirRunsAndLoadWhenNothingIsReady) {
    // Makes a tracked check that finds nothing ready ask for a load, which the count of two loads
    // below relies on.
    config->preloadBeforeCheck = true;
    AdManager* manager = Started();
    network.calls.clear();
    for (bool ready : {false, false, true}) {
        network.rewardReady = ready;
        EXPECT_EQ(manager->canShowRewardAd(), ready);
    }
    // numCount is the length of the current run of equal answers: no, no, yes gives 1, 2 and then
    // 1 again because the answer changed.
    EXPECT_EQ(Counts("CanShowReward", "canShow"), (Strings{"False:1", "False:2", "True:1"}));
    EXPECT_EQ(network.CountOf("preloadReward"), 2) << "a load for each answer that was no";
    // Untracked checks still count the run, but neither track nor load.
    network.rewardReady = false;
    EXPECT_FALSE(manager->isRewardReady());
    // The last tracked answer was yes, so this no starts a new run at 1.
    EXPECT_EQ(manager->rewardShowCount, 1);
    EXPECT_EQ(network.CountOf("preloadReward"), 2);
    EXPECT_EQ(Counts("CanShowReward", "canShow").size(), 3u);

    // The interstitial and image-interstitial checks share their run.
    EXPECT_FALSE(manager->canShowInterstitialAd());
    EXPECT_FALSE(manager->canShowImageInterstitialAd());
    EXPECT_EQ(Counts("CanShowInterstitial", "canShow"), Strings{"False:1"});
    // The plain check just before was the first no, so the image check continues that run at 2
    // though its event is a different one.
    EXPECT_EQ(Counts("CanShowImageInterstitial", "canShow"), Strings{"False:2"});
    network.rewardReady = true;
    // Tracked under its own event and key, with the run starting at 1 because the last reward
    // answer was no.
    EXPECT_TRUE(manager->canShowHighRewardAdPrice(5));
    EXPECT_EQ(Counts("canShowHighReward", "canShowHighReward"), Strings{"True:1"});
}

TEST_F(AdManagerTest, TheAppOpenAdKeepsItsIntervalAndReturnsWithTheForeground) {
    AdManager* manager = AdManager::Instance();
    // There is no adapter to show anything, and the call must not use up the free first show that
    // is checked below.
    manager->showSplash();
    EXPECT_FALSE(manager->isFirstShowSplash) << "nothing before the adapters exist";
    manager = Started();
    Frames(1);  // the re-entry object registers its listener with the host
    ASSERT_TRUE(android::DesktopHost::HasStateListener());
    network.calls.clear();

    manager->showSplash();  // the first one after start-up always passes
    // With the first show at minute 0, the call at minute 2 is refused, the return at minute 3
    // shows, and the return at minute 4 is refused as only one minute has passed. The refused call
    // doesn't restart the interval, or minute 3 would be too early as well.
    nowMs += 2 * 60'000;
    manager->showSplash();
    EXPECT_EQ(network.CountOf("showSplash"), 1);
    // Back in the foreground 3 minutes after the last: shown again, on the main thread.
    nowMs += 60'000;
    android::DesktopHost::NotifyForeground();
    // Still 1: the host's notice only leaves a request, and the next frame carries it out on the
    // main thread.
    EXPECT_EQ(network.CountOf("showSplash"), 1);
    Frames(1);
    EXPECT_EQ(network.CountOf("showSplash"), 2);
    nowMs += 60'000;
    android::DesktopHost::NotifyForeground();
    Frames(1);
    EXPECT_EQ(network.CountOf("showSplash"), 2) << "within 3 minutes of the last";
}

TEST_F(AdManagerTest, TheAppSettingsChooseTheStrategyAndTheFirstConfigurationIsStored) {
    struct Case {
        std::string app;
        bool percent, percentEach, composite;
    };
    // An adLoadType that names a strategy wins over isPercentADChose. With NONE the flag decides,
    // and without the flag the composite adapter is used.
    const std::vector<Case> cases = {
        {R"({"adLoadType": "PercentEach", "isPercentADChose": true})", false, true, false},
        {R"({"adLoadType": "NONE", "isPercentADChose": true})", true, false, false},
        {R"({"adLoadType": "NONE"})", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app);
        UseApp(c.app);
        // Each case gets its own object with a new manager, so no strategy is left over from the
        // case before. UseApp has to come first, since InitAd chooses by the settings.
        auto* object = engine::GameObject::Create("Ads");
        auto* manager = object->AddComponent<AdManager>();
        manager->InitAd({ScriptNetwork()}, config);
        EXPECT_EQ(dynamic_cast<PercentAdAdapter*>(manager->adapter()) != nullptr, c.percent);
        EXPECT_EQ(dynamic_cast<PercentEachAdAdapter*>(manager->adapter()) != nullptr,
                  c.percentEach);
        EXPECT_EQ(dynamic_cast<CompositeAdAdapter*>(manager->adapter()) != nullptr, c.composite);
        engine::GameObject::Destroy(object);
        Frames(1);
    }
    // Stored by the InitAd calls above. The comparison with a fresh ScriptNetwork() shows that the
    // configuration survives being written and read back.
    std::optional<AdConfig> stored = AdManager::StoredAdConfig();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, ScriptNetwork());

    // A damaged copy is ignored; a strategy that takes up nothing leaves no adapter.
    PlayerPrefs::SetString(AdManager::kADManagerConfig, "{not json");
    // Text that can't be parsed gives an empty result and no exception.
    EXPECT_FALSE(AdManager::StoredAdConfig());
    UseApp(R"({"isPercentADChose": true})");
    AdConfig weightless = ScriptNetwork();
    // The settings choose by weight, and the only network has none, so nothing is taken up.
    weightless.percentWeight = 0;
    // The network would say yes, so the no below can only come from the missing adapter.
    network.rewardReady = true;
    AdManager* manager = AdManager::Instance();
    manager->InitAd({weightless}, config);
    EXPECT_EQ(manager->adapter(), nullptr);
    EXPECT_FALSE(manager->canShowRewardAd());
    manager->ShowRewardBasedVideoWithKey(nullptr, "prop");
    // Without an adapter the show request is dropped before it is tracked.
    EXPECT_EQ(Tracked("RewardVideo_ReqeustShow"), 0);
}

// A banner asked for too early is kept as a wish in isShowBanner, and InitAd passes it on once
// there is an adapter to show it.
TEST_F(AdManagerTest, ABannerWantedBeforeTheAdaptersIsShownWhenTheyAreBuilt) {
    AdManager* manager = AdManager::Instance();
    manager->showBannerAd();
    EXPECT_TRUE(manager->isShowBanner);
    manager = Started();
    EXPECT_EQ(network.CountOf("showBanner"), 1);
    manager->hideBanner();
    // Hiding takes back the wish as well as the banner, so adapters built later wouldn't bring it
    // back.
    EXPECT_FALSE(manager->NeedShowBanner());
    EXPECT_FALSE(manager->isShowBanner);
    EXPECT_EQ(network.CountOf("hideBanner"), 1);
}

TEST_F(AdManagerTest, RevenueGoesToTheAttributionTrackerWhenTheConfigurationSaysSo) {
    for (bool adjust : {false, true}) {
        SCOPED_TRACE(adjust);
        config->isOpenAdjustAdRevenue = adjust;
        auto* object = engine::GameObject::Create("Ads");
        auto* manager = object->AddComponent<AdManager>();
        manager->InitAd({ScriptNetwork()}, config);
        // Created anew in each round, after InitAd, so it holds only the lines of this round's
        // contribution.
        engine::LogCapture log;
        AdDetailInfo info;
        info.AdUnitIdentifier = "script-rv";
        info.Revenue = 0.012;
        manager->ContributionManager.OnContribution(info);
        // The log line is the only sign this test has that the revenue was sent on, so the text
        // must match the manager's message exactly.
        EXPECT_EQ(log.Contains("发送广告收益至adjust"), adjust);
        engine::GameObject::Destroy(object);
        Frames(1);
    }
}

}  // namespace
}  // namespace KozuGames::ad
