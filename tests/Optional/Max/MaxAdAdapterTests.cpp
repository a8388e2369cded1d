// The mediation adapter and the simulated SDK against the real local backend: every load
// is an HTTP request to the server's ad path, so fills, no fills, time-outs and revenue
// come over the network.
#include "Optional/Max/MaxAdAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../Frameworks/KozuGames/tracking/TrackingFixture.h"
#include "DevServer/AdNetwork.h"
#include "DevServer/Server.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Net/HttpClient.h"
#include "Frameworks/KozuGames/ad/AdAdapterRegistry.h"
#include "Optional/Max/MaxInterstitialCallback.h"
#include "Optional/Max/MaxRewardCallback.h"
#include "Optional/Max/MaxSdk.h"

namespace Optional::Max {
namespace {

using KozuGames::ad::AdDetailInfo;
using KozuGames::ad::AdLoadListener;
using KozuGames::ad::AdShowListener;
using KozuGames::ad::AdType;
using KozuGames::Config::AdConfig;
using KozuGames::Utils::GameUtils;

constexpr int64_t kStartMs = 1767225600000;

// Settings for one simulated ad unit. A fill rate of 1 gives an ad for each load in these tests,
// and 0 gives a no-fill. The ecpm is a price per thousand impressions, so 20 makes one impression
// worth 20 / 1000 = 0.02, the revenue the first test expects.
devserver::AdUnitSettings Unit(double fillRate, int seconds, bool skippable = false,
                               int skipAfter = 0, int latencyMs = 0) {
    devserver::AdUnitSettings unit;
    unit.fillRate = fillRate;
    unit.latencyMs = latencyMs;
    unit.ecpm = 20;
    unit.network = "TestNetwork";
    unit.seconds = seconds;
    unit.skippable = skippable;
    unit.skipAfterSeconds = skipAfter;
    return unit;
}

// Three kinds of time meet here. Playback and the banner's retry advance with frames of 1/60 s,
// the backend's latency passes in real time, and clockMs_ moves only when a test adds to it. A
// test has to drive the one its subject listens to: adding to clockMs_ does not play a video, and
// running frames does not bring the busy time-out nearer.
class MaxAdAdapterTest : public KozuGames::tracking::TrackingFixture {
  protected:
    void SetUp() override {
        // The SDK is a single static instance that outlives each test, so it is cleared here as
        // well as in TearDown, before the server address is set on it.
        MaxSdk::Reset();
        devserver::ServerOptions options;
        options.secretKey = "0123456789abcdef0123456789abcdef";
        options.seed = 5;
        devserver::AdNetworkSettings ads;
        // The arguments are fill rate, length in seconds, skippable, seconds until it may be
        // skipped, and latency. "video" lasts 3 s and can be closed from 1 s on, while
        // "locked-video" has to run its whole 2 s. "slow" fills too, but only after 3000 ms,
        // longer than the 1 s request time-out that one test sets.
        ads.units["video"] = Unit(1, 3, true, 1);
        ads.units["locked-video"] = Unit(1, 2);
        ads.units["empty"] = Unit(0, 3);
        ads.units["slow"] = Unit(1, 3, false, 0, 3000);
        ads.units["inter"] = Unit(1, 2, true, 1);
        ads.units["banner"] = Unit(1, 0);
        ads.units["no-banner"] = Unit(0, 0);
        ads.units["open"] = Unit(1, 0);
        options.adNetwork = ads;
        server_ = std::make_unique<devserver::Server>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The address is read from the running server, so this has to follow Start, and it has to
        // come before a test creates an adapter, whose init may already load ads.
        MaxSdk::Instance().SetServerUrl(server_->BaseUrl() + "/ad");
        // The load time-out and the report interval are measured on this clock. As it stands still
        // between the tests' own steps, limits such as 29 s against 30 s can be checked exactly,
        // however long the network takes.
        GameUtils::SetClock([this] { return clockMs_; });
        hub->RegisterTracker(tracker_);
        // Keeps each revenue record in order of arrival; the tests check both how many came and
        // what they say.
        contribution_.OnContributionAction = [this](const AdDetailInfo& info) {
            revenue_.push_back(info);
        };
        // The object on whose behalf all listeners are registered. Destroying it stands for the
        // asking window going away, as the last test does.
        caller_ = engine::GameObject::Create("Caller");
    }
    // Taken down from the user to the used: the adapter, then the SDK it calls, then the HTTP
    // client, and the server last, when nothing is left that could still send it a request.
    void TearDown() override {
        adapter_.reset();
        MaxSdk::Reset();
        engine::HttpClient::CloseMain();
        server_.reset();
    }

    // Creates and initialises the adapter under test. The config is taken by value, so the IDs
    // filled in here do not reach the caller's copy. The returned reference is valid until the
    // next Start or TearDown. The SDK is still starting up when this returns, so tests wait with
    // RunUntil before they expect an ad.
    MaxAdAdapter& Start(AdConfig config) {
        config.adID = "max";
        config.appKey = "sdk-key";
        // On a second call the new adapter is constructed before the assignment destroys the old
        // one, so for a moment both exist.
        adapter_ = std::make_unique<MaxAdAdapter>(contribution_);
        adapter_->init(config.appID, config.appKey, config);
        return *adapter_;
    }

    // Frames until `done` (real time passes between them, for the network), at most 10 s.
    // Also the longest frame, to see that nothing waits for the network.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        // The limit is in real time on a steady clock, neither in frames nor on clockMs_, so a
        // backend that never answers fails the test instead of hanging it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // A frame runs before the first check, so even a condition that already holds costs
            // one frame. Tests that need an exact frame count call Frames themselves.
            Frames(1);
            ++framesRun_;
            if (done())
                return true;
            // Gives the network real time to answer. Without the pause, thousands of frames could
            // pass before a reply arrives. Game time still runs ahead of real time: a 3 s video
            // needs 180 frames, with about 1 ms of sleep between them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A last look for a condition that came true during the final sleep, or for a time limit
        // so short that the loop never ran.
        return done();
    }

    // Notes failures only, as "loadError:unit:code". A load that fills leaves calls_ unchanged, so
    // tests recognise success by the adapter's canShow methods.
    std::shared_ptr<AdLoadListener> LoadListener() {
        auto listener = std::make_shared<AdLoadListener>();
        listener->onErrorListener.Add(*caller_,
                                      [this](const std::string& unit, const std::string& message) {
                                          calls_.push_back("loadError:" + unit + ":" + message);
                                      });
        return listener;
    }

    // Notes each callback as "what:unit" in the one list calls_, so that a single comparison
    // checks which callbacks came, how often and in which order.
    std::shared_ptr<AdShowListener> ShowListener() {
        auto listener = std::make_shared<AdShowListener>();
        // Makes a handler for the callbacks that carry only a unit. It keeps the bare pointer,
        // which is sound because the names passed in are string literals and live as long as the
        // program.
        auto note = [this](const char* what) {
            return [this, what](const std::string& unit) {
                calls_.push_back(std::string(what) + ":" + unit);
            };
        };
        listener->onAdShowListener.Add(*caller_, note("show"));
        listener->onAdClickedListener.Add(*caller_, note("click"));
        listener->onDissmissListener.Add(*caller_, note("dismiss"));
        // The suffix ":info" appears only if the callback brought ad info. The tests expect plain
        // "close:video", so they also check that none is passed.
        listener->onCloseListener.Add(*caller_, [this](const std::string& unit, const auto& info) {
            calls_.push_back("close:" + unit + (info ? ":info" : ""));
        });
        listener->onErrorListener.Add(*caller_,
                                      [this](const std::string& unit, const std::string& code) {
                                          calls_.push_back("error:" + unit + ":" + code);
                                      });
        return listener;
    }

    // Compares the whole entry, so the code has to be part of it: "error:inter:-23", not
    // "error:inter". Entries stay until a test clears calls_, so an earlier show of the same unit
    // would match too.
    bool Called(const std::string& call) const {
        return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
    }

    // The events the tracker saw, with their parameters as "key=value".
    std::vector<std::string> Tracked() const {
        // An event with a parameter reads "Max_RewardedVideo_Show position=Revive"; one without
        // parameters is just its name. A parameter that has no value is written as <null>, which
        // keeps it apart from an empty one.
        std::vector<std::string> events;
        for (const auto& entry : journal.entries) {
            // The hub's own start-up event is not the adapter's.
            if (entry.who != "A" || entry.call != "trackEvent" || entry.eventName == "EnterGame")
                continue;
            std::string text = entry.eventName;
            if (entry.parameters)
                for (const auto& [key, value] : *entry.parameters)
                    text += " " + key + "=" + value.value_or("<null>");
            events.push_back(text);
        }
        return events;
    }

    // Counts the lines that contain the fragment, each once. Needed where a message may appear a
    // second time, which log.Contains cannot tell from the first.
    int LogCount(std::string_view fragment) const {
        int count = 0;
        for (const auto& line : log.Lines())
            count += line.text.find(fragment) != std::string::npos;
        return count;
    }

    std::unique_ptr<devserver::Server> server_;
    KozuGames::tracking::RecordingTracker tracker_{journal};
    // Declared before adapter_, which is constructed with it, so that it is also destroyed after
    // the adapter.
    KozuGames::ad::AdContributionManager contribution_;
    std::vector<AdDetailInfo> revenue_;
    std::unique_ptr<MaxAdAdapter> adapter_;
    engine::GameObject* caller_ = nullptr;
    std::vector<std::string> calls_;
    int64_t clockMs_ = kStartMs;
    // Frames run while waiting: a frame that waited for a slow answer would leave a few.
    int framesRun_ = 0;
};

// A config with only the rewarded video switched on. Start adds the ad ID and the app key.
AdConfig Rewarded(const std::string& unit) {
    AdConfig config;
    config.enableReward = true;
    config.rewardID = unit;
    return config;
}

TEST_F(MaxAdAdapterTest, ARewardedVideoWatchedToItsEndPaysOnceAndItsRevenueIsRecorded) {
    MaxAdAdapter& adapter = Start(Rewarded("video"));
    adapter.preloadRewardVideoAd(true, LoadListener());
    EXPECT_TRUE(log.Contains("preload max reward Ad!"));
    // The first load is still on its way, so this one is skipped, and so is the third below, when
    // an ad is ready. That is why the server counts one load for three calls.
    adapter.preloadRewardVideoAd(true, LoadListener());
    EXPECT_TRUE(log.Contains("max reward ad is busy, skip load!"));
    ASSERT_TRUE(RunUntil([&] { return adapter.canShowRewardAd(); }));
    adapter.preloadRewardVideoAd(true, LoadListener());
    EXPECT_TRUE(log.Contains("max reward ad is ready, skip load!"));
    EXPECT_EQ(server_->Ads().LoadCount("video"), 1);

    adapter.showRewardVideo(ShowListener(), "Revive");
    ASSERT_TRUE(RunUntil([&] { return Called("show:video"); }));
    const MaxShownAd* shown = MaxSdk::Instance().ShownAd();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->playing);
    // The ad on screen is used up: another show needs another load.
    EXPECT_FALSE(adapter.canShowRewardAd());
    ASSERT_TRUE(RunUntil([&] { return shown->rewardGranted; }));
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(shown->elapsedSeconds, 3, 0.05);  // played for the creative's length
    EXPECT_TRUE(shown->closable);
    // Earning the reward does not take the ad off the screen. It stays until it is closed, and
    // only then does the dismissal follow.
    EXPECT_TRUE(MaxSdk::Instance().CloseShownAd());
    ASSERT_TRUE(RunUntil([&] { return Called("dismiss:video"); }));

    // "close" is the callback that pays and comes before "dismiss". In the next test, where the
    // video is left early, it is missing.
    EXPECT_EQ(calls_, (std::vector<std::string>{"show:video", "close:video", "dismiss:video"}));
    EXPECT_TRUE(adapter.rewardCallback()->isRewarded);
    EXPECT_FALSE(adapter.rewardCallback()->IsBusy());
    EXPECT_TRUE(log.Contains("MaxRewardCallback OnRewardedAdReceivedRewardEvent isReward:"));
    auto tracked = Tracked();
    EXPECT_NE(std::find(tracked.begin(), tracked.end(), "Max_RewardedVideo_Show position=Revive"),
              tracked.end());
    EXPECT_NE(std::find(tracked.begin(), tracked.end(), "Max_RewardedVideo_ismiss position=Revive"),
              tracked.end());

    // The impression was counted by the backend, which paid its revenue once.
    ASSERT_TRUE(RunUntil([&] { return !revenue_.empty(); }));
    ASSERT_EQ(revenue_.size(), 1u);
    EXPECT_EQ(revenue_[0].AdFormat, AdType::REWARDED);
    EXPECT_EQ(revenue_[0].AdUnitIdentifier, "video");
    EXPECT_EQ(revenue_[0].NetworkName, "TestNetwork");
    EXPECT_EQ(revenue_[0].Placement, "Revive");
    // An ecpm of 20 for one impression: 20 / 1000.
    EXPECT_DOUBLE_EQ(revenue_[0].Revenue, 0.02);
    ASSERT_EQ(server_->Ads().Impressions().size(), 1u);
    EXPECT_EQ(revenue_[0].CreativeIdentifier, server_->Ads().Impressions()[0].creativeId);
}

TEST_F(MaxAdAdapterTest, AVideoClosedBeforeItsEndPaysNothing) {
    MaxAdAdapter& adapter = Start(Rewarded("video"));
    adapter.preloadRewardVideoAd(true, LoadListener());
    ASSERT_TRUE(RunUntil([&] { return adapter.canShowRewardAd(); }));
    adapter.showRewardVideo(ShowListener(), "Props");
    ASSERT_TRUE(RunUntil([&] { return Called("show:video"); }));
    const MaxShownAd* shown = MaxSdk::Instance().ShownAd();
    // Asked right after the show, within the first second, when this unit refuses to close. The
    // refusal leaves the video playing.
    EXPECT_FALSE(MaxSdk::Instance().CloseShownAd());  // not yet skippable
    ASSERT_TRUE(RunUntil([&] { return shown->closable; }));
    EXPECT_TRUE(shown->playing);
    MaxSdk::Instance().ClickShownAd();
    EXPECT_TRUE(MaxSdk::Instance().CloseShownAd());
    ASSERT_TRUE(RunUntil([&] { return Called("dismiss:video"); }));
    // 300 frames are 5 s, and the video would have lasted 3.
    Frames(300);  // longer than the video: no late reward

    // No "close:video": the click and the dismissal are reported, the payment is not.
    EXPECT_EQ(calls_, (std::vector<std::string>{"show:video", "click:video", "dismiss:video"}));
    EXPECT_FALSE(adapter.rewardCallback()->isRewarded);
    EXPECT_FALSE(adapter.rewardCallback()->IsBusy());
}

TEST_F(MaxAdAdapterTest, AnUnskippableVideoCannotBeClosedBeforeItsEnd) {
    MaxAdAdapter& adapter = Start(Rewarded("locked-video"));
    adapter.preloadRewardVideoAd(true, LoadListener());
    ASSERT_TRUE(RunUntil([&] { return adapter.canShowRewardAd(); }));
    adapter.showRewardVideo(ShowListener(), "Props");
    // Counted in exact frames from the show rather than waited for, since the check is about the
    // moment just before the end. 110 / 60 = 1.83 s leaves about 0.17 s.
    Frames(110);  // 1.83 s of 2
    EXPECT_FALSE(MaxSdk::Instance().CloseShownAd());
    EXPECT_NEAR(MaxSdk::Instance().ShownAd()->remainingSeconds, 2 - 110 / 60.0, 0.02);
    // 121 frames in all are 2.02 s, just past the video's 2 s.
    Frames(11);
    EXPECT_TRUE(MaxSdk::Instance().CloseShownAd());
    ASSERT_TRUE(RunUntil([&] { return Called("dismiss:locked-video"); }));
    EXPECT_TRUE(Called("close:locked-video"));
}

TEST_F(MaxAdAdapterTest, NoFillReachesTheLoadListenerAndFailuresAreReportedInBatches) {
    AdConfig config = Rewarded("empty");
    config.enableErrorReport = true;
    config.reportInterval = 60;
    MaxAdAdapter& adapter = Start(config);
    // Loads once and waits for the failure. The argument is the total number of failures so far,
    // not the number for this call, so the calls have to count up from 1.
    auto fail = [&](size_t failures) {
        adapter.preloadRewardVideoAd(true, LoadListener());
        return RunUntil([&] { return calls_.size() == failures; });
    };
    ASSERT_TRUE(fail(1));
    EXPECT_EQ(calls_[0], "loadError:empty:204");
    EXPECT_FALSE(adapter.rewardCallback()->IsBusy());  // a failure frees the slot
    // A failure is only counted when it happens; it is the start of a later load that sends the
    // counts.
    EXPECT_TRUE(Tracked().empty());

    // The first batch is due at once: the next load reports the one failure.
    ASSERT_TRUE(fail(2));
    // The key is the unit followed by the code. The count is 1, not 2, because the report went out
    // before the second load had failed.
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"RewardError empty204=1"}));
    ASSERT_TRUE(fail(3));
    ASSERT_TRUE(fail(4));
    // The backend goes away: a failure with another code, counted under its own key.
    server_->Stop();
    ASSERT_TRUE(fail(5));
    EXPECT_EQ(calls_[4], "loadError:empty:-1009");
    // 59 s since the first report, short of the 60 s interval, so the sixth load only adds to the
    // counts.
    clockMs_ += 59'000;
    ASSERT_TRUE(fail(6));
    EXPECT_EQ(Tracked().size(), 1u);  // within the interval: nothing sent

    clockMs_ += 2'000;
    // Now 61 s have passed and this load sends what has gathered: failures 2, 3 and 4 with code
    // 204, and 5 and 6 with -1009. Each key becomes an event of its own. The events are there as
    // soon as the call returns, so no frames are needed and this load's own result is not among
    // them.
    adapter.preloadRewardVideoAd(true, LoadListener());
    EXPECT_EQ(Tracked(),
              (std::vector<std::string>{"RewardError empty204=1", "RewardError empty-1009=2",
                                        "RewardError empty204=3"}));
    // The maps start empty again.
    EXPECT_TRUE(adapter.rewardErrors().empty());
}

TEST_F(MaxAdAdapterTest, TheBusyTimeOutFreesTheSlotOfALoadThatDoesNotAnswer) {
    AdConfig config = Rewarded("slow");
    config.loadTimeout = 30;
    MaxAdAdapter& adapter = Start(config);
    adapter.preloadRewardVideoAd(true, LoadListener());
    // Makes sure that the first request has reached the server, so that the count of 2 further
    // down can only come from the second load.
    ASSERT_TRUE(RunUntil([&] { return server_->Ads().LoadCount("slow") == 1; }));
    clockMs_ += 29'000;
    adapter.preloadRewardVideoAd(true, LoadListener());
    EXPECT_EQ(LogCount("max reward ad is busy, skip load!"), 1);

    // 29 s + 1 s is exactly the limit of 30 s, and reaching it already counts as timed out. The
    // same call that clears the slot then starts a new load, so the slot is busy again afterwards.
    clockMs_ += 1'000;
    adapter.preloadRewardVideoAd(true, LoadListener());
    EXPECT_TRUE(log.Contains("max reward load time out, clear busy state!"));
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"RewardBusyTimeout"}));
    EXPECT_EQ(LogCount("preload max reward Ad!"), 2);
    EXPECT_TRUE(adapter.rewardCallback()->IsBusy());
    ASSERT_TRUE(RunUntil([&] { return server_->Ads().LoadCount("slow") == 2; }));
    // The second load fills; the superseded first answer changes nothing.
    ASSERT_TRUE(RunUntil([&] { return adapter.canShowRewardAd(); }));
    EXPECT_TRUE(calls_.empty());
    EXPECT_GE(framesRun_, 20);  // no frame waited for the slow backend
}

TEST_F(MaxAdAdapterTest, ALoadTheBackendDoesNotAnswerInTimeFailsAsANetworkTimeOut) {
    // Here the request itself gives up, after 1 s of real time against a latency of 3 s. clockMs_
    // does not move, so the busy time-out plays no part: the slot is freed by the reported
    // failure.
    MaxSdk::Instance().SetRequestTimeoutSeconds(1);
    MaxAdAdapter& adapter = Start(Rewarded("slow"));
    adapter.preloadRewardVideoAd(true, LoadListener());
    ASSERT_TRUE(RunUntil([&] { return !calls_.empty(); }));
    EXPECT_EQ(calls_[0], "loadError:slow:-1001");
    EXPECT_FALSE(adapter.rewardCallback()->IsBusy());
    EXPECT_GE(framesRun_, 20);
}

TEST_F(MaxAdAdapterTest, ABackendThatIsDownOrAnswersGarbageFillsNothing) {
    struct Case {
        std::string url;
        std::string code;
    } cases[] = {
        {"http://127.0.0.1:1/ad", "-1009"},               // nothing listens
        {server_->BaseUrl() + "/elsewhere", "-1000"},     // 404
        {server_->BaseUrl() + "/ad/settings?", "-5001"},  // 200, but not an ad
        {"${backend}/ad", "-1009"},                       // no backend configured
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        calls_.clear();
        // Each round starts from a cleared SDK, and its URL is set before Start creates the
        // adapter, so that no state of the case before can decide this one.
        MaxSdk::Reset();
        MaxSdk::Instance().SetServerUrl(c.url);
        MaxAdAdapter& adapter = Start(Rewarded("video"));
        adapter.preloadRewardVideoAd(true, LoadListener());
        ASSERT_TRUE(RunUntil([&] { return !calls_.empty(); }));
        EXPECT_EQ(calls_[0], "loadError:video:" + c.code);
        EXPECT_FALSE(adapter.canShowRewardAd());
        adapter.showRewardVideo(ShowListener(), "Props");  // nothing to show: nothing happens
        Frames(2);
        // Still only the load error: a show without a loaded ad calls neither the show nor the
        // error callback.
        EXPECT_EQ(calls_.size(), 1u);
        EXPECT_EQ(MaxSdk::Instance().ShownAd(), nullptr);
    }
}

TEST_F(MaxAdAdapterTest, AnInterstitialEndsWithItsDismissalAndPaysItsRevenue) {
    AdConfig config;
    config.enableInterstitial = true;
    config.interstitialID = "inter";
    config.enableReward = true;
    config.rewardID = "video";
    MaxAdAdapter& adapter = Start(config);
    // The two formats have separate slots: loading one does not make the other busy.
    adapter.preloadInterstitialAd(1080, 1920, true, LoadListener());
    adapter.preloadRewardVideoAd(true, LoadListener());
    ASSERT_TRUE(
        RunUntil([&] { return adapter.canShowInterstitialAd() && adapter.canShowRewardAd(); }));
    EXPECT_TRUE(log.Contains("MaxInterstitialCallback OnInterstitialLoadedEvent unitID:inter"));

    // While a video plays, the interstitial cannot be shown: its listener hears the error.
    adapter.showRewardVideo(ShowListener(), "Props");
    adapter.showInterstitialAd(ShowListener(), "CloseRedPacket");
    ASSERT_TRUE(RunUntil([&] { return Called("error:inter:-23"); }));
    ASSERT_TRUE(RunUntil([&] { return MaxSdk::Instance().ShownAd()->closable; }));
    MaxSdk::Instance().CloseShownAd();
    ASSERT_TRUE(RunUntil([&] { return Called("dismiss:video"); }));

    // Drops the entries of the video and of the refused show, so that the comparison below sees
    // this interstitial alone.
    calls_.clear();
    adapter.preloadInterstitialAd(1080, 1920, true, LoadListener());
    ASSERT_TRUE(RunUntil([&] { return adapter.canShowInterstitialAd(); }));
    adapter.showInterstitialAd(ShowListener(), "CloseRedPacket");
    ASSERT_TRUE(RunUntil(
        [&] { return MaxSdk::Instance().ShownAd() && MaxSdk::Instance().ShownAd()->closable; }));
    MaxSdk::Instance().ClickShownAd();
    MaxSdk::Instance().CloseShownAd();
    ASSERT_TRUE(RunUntil([&] { return Called("dismiss:inter"); }));
    // The click is missing here although the ad was clicked: for an interstitial it reaches the
    // tracker, checked below, and not the show listener. There is no "close" either, as there is
    // no reward to pay.
    EXPECT_EQ(calls_, (std::vector<std::string>{"show:inter", "dismiss:inter"}));
    EXPECT_FALSE(adapter.interstitialCallback()->IsBusy());
    auto tracked = Tracked();
    EXPECT_NE(
        std::find(tracked.begin(), tracked.end(), "Max_Interstitial_Show position=CloseRedPacket"),
        tracked.end());
    EXPECT_NE(
        std::find(tracked.begin(), tracked.end(), "Max_Interstitial_Click position=CloseRedPacket"),
        tracked.end());
    // The video shown first has paid as well, so the interstitial's record is the second, at index
    // 1.
    ASSERT_TRUE(RunUntil([&] { return revenue_.size() == 2; }));
    EXPECT_EQ(revenue_[1].AdFormat, AdType::INTERSTITIAL);
    EXPECT_EQ(revenue_[1].Placement, "CloseRedPacket");
}

TEST_F(MaxAdAdapterTest, AFailedBannerLoadIsTriedAgainAfterTheTimeOutWhileTheBannerIsWanted) {
    AdConfig config;
    config.enableBanner = true;
    config.bannerID = "no-banner";
    // For a banner this is also the wait before a failed load is tried again. It passes with the
    // frames: the test never moves clockMs_, and the retry still comes.
    config.loadTimeout = 1;
    MaxAdAdapter& adapter = Start(config);
    adapter.showBannerAd(0, 0, false, nullptr);
    ASSERT_TRUE(
        RunUntil([&] { return log.Contains("MaxBannerCallback OnBannerAdLoadFailedEvent 204"); }));
    EXPECT_NE(engine::GameObject::FindByName("MaxBannerCallback"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return server_->Ads().LoadCount("no-banner") == 2; }));
    // Hidden while the second load may still be under way. Its failure can plan another try, but
    // that try has to look whether the banner is still wanted, or the count would reach 3 within
    // the 150 frames.
    adapter.hideBanner();
    Frames(150);  // 2.5 s: the failed retry's own retry finds the banner unwanted
    EXPECT_EQ(server_->Ads().LoadCount("no-banner"), 2);
    EXPECT_FALSE(MaxSdk::Instance().ViewAd(MaxAdFormat::Banner, "no-banner")->visible);
}

TEST_F(MaxAdAdapterTest, ABannerShownAtTheBottomIsTrackedAndPaysItsImpression) {
    AdConfig config;
    config.enableBanner = true;
    config.bannerID = "banner";
    MaxAdAdapter& adapter = Start(config);
    // No preload call is needed: with banners enabled, init alone leads to the load.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("MaxBannerCallback OnBannerAdLoadedEvent"); }));
    EXPECT_TRUE(revenue_.empty());  // loaded, not yet on screen
    adapter.showBannerAd(0, 0, false, nullptr);
    const MaxViewAd* banner = MaxSdk::Instance().ViewAd(MaxAdFormat::Banner, "banner");
    EXPECT_TRUE(banner->visible && banner->bottom);
    // Alpha is zero, so the area behind the banner is fully transparent.
    EXPECT_EQ(banner->backgroundColor, "#00000000");
    ASSERT_TRUE(RunUntil([&] { return !revenue_.empty(); }));
    EXPECT_EQ(revenue_[0].AdFormat, AdType::BANNER);
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"Max_Banner_Show"}));
}

TEST_F(MaxAdAdapterTest, AnAppOpenAdAskedForBeforeItLoadedIsShownOnceItHas) {
    AdConfig config;
    config.enableSplash = true;
    config.splashID = "open";
    MaxAdAdapter& adapter = Start(config);
    EXPECT_TRUE(log.Contains("准备加载openAd"));
    // There is nothing to show yet, so the wish is kept in _isNeedShowSplash and carried out when
    // the ad has loaded. The flag is cleared by then, or the reload after closing would show
    // another ad unasked.
    adapter.showSplash();  // the SDK has not even started yet
    EXPECT_TRUE(adapter._isNeedShowSplash);
    ASSERT_TRUE(RunUntil([&] { return MaxSdk::Instance().ShownAd() != nullptr; }));
    EXPECT_TRUE(log.Contains("openAdCallback 初始化"));
    EXPECT_TRUE(log.Contains("加载openAd成功"));
    ASSERT_TRUE(RunUntil([&] { return log.Contains("展示openAd成功"); }));
    EXPECT_FALSE(adapter._isNeedShowSplash);
    EXPECT_EQ(MaxSdk::Instance().ShownAd()->format, MaxAdFormat::AppOpen);
    EXPECT_TRUE(MaxSdk::Instance().CloseShownAd());
    // After every show the next app-open ad loads at once.
    ASSERT_TRUE(RunUntil([&] { return MaxSdk::Instance().IsAppOpenAdReady("open"); }));
    EXPECT_TRUE(log.Contains("隐藏openAd"));
    EXPECT_EQ(server_->Ads().LoadCount("open"), 2);
    // This time an ad is ready, so it is on screen as soon as the call returns, without a frame in
    // between.
    adapter.showSplash();
    EXPECT_TRUE(log.Contains("开始展示开屏广告"));
    EXPECT_NE(MaxSdk::Instance().ShownAd(), nullptr);
}

TEST_F(MaxAdAdapterTest, CallbacksOfAGoneAdapterOrCallerAreDropped) {
    MaxAdAdapter::Register(contribution_);
    // Made through the registry by name and not by Start, so the test owns the adapter and can
    // destroy it while its video is still on screen.
    auto made = KozuGames::ad::AdAdapterRegistry::Create("MaxAdAdapter");
    ASSERT_NE(made, nullptr);
    AdConfig config = Rewarded("locked-video");
    config.adID = "max";
    made->init("", "key", config);
    made->preloadRewardVideoAd(true, LoadListener());
    ASSERT_TRUE(RunUntil([&] { return made->canShowRewardAd(); }));
    made->showRewardVideo(ShowListener(), "Revive");
    ASSERT_TRUE(RunUntil([&] { return Called("show:locked-video"); }));
    // From here on the listener's callbacks have no owner. The reward is still granted in the SDK,
    // but no "close" may be noted for it.
    engine::GameObject::Destroy(caller_);  // the window that asked goes away
    ASSERT_TRUE(RunUntil([&] { return MaxSdk::Instance().ShownAd()->rewardGranted; }));
    made.reset();  // and then the adapter
    // The shown ad belongs to the SDK and outlives the adapter, so it can still be closed. The
    // frames after it give a late callback the chance to arrive, and none may.
    MaxSdk::Instance().CloseShownAd();
    Frames(5);
    EXPECT_EQ(calls_, (std::vector<std::string>{"show:locked-video"}));
}

}  // namespace
}  // namespace Optional::Max
