// The strategy adapters over scripted networks, the test network, and the factory by
// load type. Draws use the engine's Random with fixed seeds, so counts are repeatable.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tracking/TrackingFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Frameworks/KozuGames/ad/AdAdapterRegistry.h"
#include "Frameworks/KozuGames/ad/AdConstant.h"
#include "Frameworks/KozuGames/ad/CompositeAdAdapter.h"
#include "Frameworks/KozuGames/ad/DebugAdAdapter.h"
#include "Frameworks/KozuGames/ad/IQueueAdAdapter.h"
#include "Frameworks/KozuGames/ad/PercentAdAdapter.h"
#include "Frameworks/KozuGames/ad/PercentEachAdAdapter.h"
#include "Frameworks/KozuGames/ad/QueueAdAdapter.h"

namespace KozuGames::ad {
namespace {

using Config::AdConfig;
using engine::LogLevel;
using Strings = std::vector<std::string>;
using tracking::Journal;
using tracking::RecordingTracker;
using tracking::TrackParameters;

// What the scripted networks are ready for, and what they were asked, as
// "<adID>.<operation>[ <unit>]".
struct Script {
    // Everything starts as false, so a network that a test never mentions has no ad. The field
    // order matters to tests that fill all three at once with {true, true, true}.
    struct Readiness {
        bool reward = false;
        bool interstitial = false;
        bool imageInterstitial = false;
    };
    // Looked up again on every question, so a test can change what a network has after its adapter
    // was built.
    std::map<std::string, Readiness> ready;  // by network key
    Strings calls;
    // One entry for each scripted adapter that was initialised, in order. Its size therefore tells
    // how many networks a strategy really started.
    std::vector<AdConfig> started;
    // Filled by both rewarded preloads only; the interstitial preloads drop their listener.
    std::vector<AdLoadListenerPtr> loadListeners;

    // Compares the whole entry, prefix and argument included: "alpha.showReward Look" does not
    // count a show at another position or by another network.
    int CountOf(const std::string& call) const {
        int count = 0;
        for (const std::string& made : calls)
            count += made == call;
        return count;
    }
};

// A network that answers from the script and offers the placement-level operations.
class ScriptedAdAdapter : public IAdAdapter, public IQueueAdAdapter {
  public:
    // Keeps a reference, so the script must outlive the adapter. The strategies are locals of the
    // test bodies and the script belongs to the fixture, which is destroyed later.
    explicit ScriptedAdAdapter(Script& script) : script_(script) {}

    void init(const std::string& appID, const std::string& appKey,
              const AdConfig& config) override {
        // Stored before the note is made, because Note takes its prefix from this configuration;
        // the other way round the entry would lack the network key.
        config_ = config;
        script_.started.push_back(config);
        Note("init " + appID + "/" + appKey);
    }
    void preloadRewardVideoAd(bool, AdLoadListenerPtr listener, bool,
                              const std::optional<std::string>&) override {
        script_.loadListeners.push_back(listener);
        Note("preloadReward");
    }
    void preloadInterstitialAd(int, int, bool, AdLoadListenerPtr, bool) override {
        Note("preloadInterstitial");
    }
    void hideBanner() override { Note("hideBanner"); }
    void showBannerAd(int, int, bool, AdShowListenerPtr) override { Note("showBanner"); }
    void showInterstitialAd(AdShowListenerPtr, const std::string& position) override {
        Note("showInterstitial " + position);
    }
    void showRewardVideo(AdShowListenerPtr, const std::string& position) override {
        Note("showReward " + position);
    }
    // The plain readiness questions leave no entry in the calls. Tests can ask them and still
    // compare the calls with shows and loads alone.
    bool canShowRewardAd() override { return Ready().reward; }
    bool canShowInterstitialAd() override { return Ready().interstitial; }
    void showNative(float, float, float, float, const std::string&) override { Note("showNative"); }
    void hideNative() override { Note("hideNative"); }
    void showSplash() override { Note("showSplash"); }
    // Unlike the plain questions, the price questions are recorded, which lets a test see how many
    // networks a strategy asked. The price itself plays no part in the answer.
    bool canShowHighInterstitialAdPrice(float) override {
        Note("highInterstitial");
        return Ready().interstitial;
    }
    bool canShowHighRewardAdPrice(float) override {
        Note("highReward");
        return Ready().reward;
    }
    std::optional<AdConfig> getConfig() override { return config_; }
    bool canShowImageInterstitialAd() override { return Ready().imageInterstitial; }
    void showImageInterstitialAd(AdShowListenerPtr, const std::string&) override {
        Note("showImageInterstitial");
    }
    void preloadImageInterstitialAd(bool) override { Note("preloadImageInterstitial"); }

    // The placement is ignored: a network is ready for all its placements of a kind or for none.
    bool canShowReward(const std::string&) override { return Ready().reward; }
    bool canShowInterstitial(const std::string&) override { return Ready().interstitial; }
    void preloadRewardVideoAd(const std::string& placementID, AdLoadListenerPtr listener) override {
        script_.loadListeners.push_back(listener);
        Note("preloadReward " + placementID);
    }
    void preloadInterstitialAd(const std::string& placementID, AdLoadListenerPtr) override {
        Note("preloadInterstitial " + placementID);
    }
    // Placement shows leave no entry, so a test that relied on the calls to see one would find
    // nothing.
    void showInterstitialAd(const std::string&, AdShowListenerPtr, const std::string&) override {}
    void showRewardVideo(const std::string&, AdShowListenerPtr, const std::string&) override {}

  private:
    // May be const although the lookup can insert: the map is reached through a reference, and a
    // key not seen before gets an entry with everything false.
    Script::Readiness Ready() const { return script_.ready[config_.adID]; }
    void Note(const std::string& call) { script_.calls.push_back(config_.adID + "." + call); }

    Script& script_;
    AdConfig config_;
};

// Builds a network that serves rewarded videos and interstitials. Banner, native, splash and the
// image unit stay at their defaults, so a test that needs them sets them itself. Network("alpha")
// gets "alpha-app", "alpha-key" and weight 1.
AdConfig Network(const std::string& adID, int weight = 1) {
    AdConfig config;
    config.adID = adID;
    config.appID = adID + "-app";
    config.appKey = adID + "-key";
    config.enableReward = true;
    config.enableInterstitial = true;
    config.percentWeight = weight;
    return config;
}

class AdStrategiesTest : public tracking::TrackingFixture {
  protected:
    // Registers the scripted adapter under the names that the keys "alpha", "beta" and "gamma"
    // turn into. Every adapter built from these shares the one script, told apart by its key. Keys
    // such as "nope" and "delta" are left out on purpose to stand for networks without an adapter.
    AdStrategiesTest() {
        for (const char* name : {"AlphaAdAdapter", "BetaAdAdapter", "GammaAdAdapter"})
            AdAdapterRegistry::Register(
                name, [this] { return std::make_unique<ScriptedAdAdapter>(script); });
        hub->RegisterTracker(tracker);
        engine::Random::InitState(20261229);
    }
    // The registry outlives a test, and its factories capture this fixture. Without the reset a
    // later test could build an adapter that writes to a destroyed script.
    ~AdStrategiesTest() override { AdAdapterRegistry::Reset(); }

    Strings Events() const { return journal.Events("A"); }
    int EventCount(const std::string& name) const {
        int count = 0;
        for (const std::string& event : Events())
            count += event == name;
        return count;
    }

    Script script;
    // The label must match the one Events asks the journal for, or the tests would see no events.
    RecordingTracker tracker{journal, "A"};
    AdShowListenerPtr listener = std::make_shared<AdShowListener>();
};

TEST_F(AdStrategiesTest, TheLoadTypeChoosesTheStrategyAndTheNetworkKeyNamesTheAdapter) {
    EXPECT_NE(
        dynamic_cast<PercentAdAdapter*>(AdConstant::GetAdapterFactory(AdLoadType::Percent).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<PercentEachAdAdapter*>(
                  AdConstant::GetAdapterFactory(AdLoadType::PercentEach).get()),
              nullptr);
    // The unset type, the composite type and a number outside the named ones all end at the same
    // fallback.
    for (AdLoadType other : {AdLoadType::NONE, AdLoadType::Composite, static_cast<AdLoadType>(7)})
        EXPECT_NE(dynamic_cast<CompositeAdAdapter*>(AdConstant::GetAdapterFactory(other).get()),
                  nullptr);

    // The first letter is raised and "AdAdapter" appended. A key that already starts with a
    // capital is unchanged, so "max" and "Max" meet in one adapter, and an empty key leaves the
    // bare suffix.
    const std::vector<std::pair<std::string, std::string>> names{{"max", "MaxAdAdapter"},
                                                                 {"debug", "DebugAdAdapter"},
                                                                 {"Max", "MaxAdAdapter"},
                                                                 {"", "AdAdapter"},
                                                                 {"a", "AAdAdapter"}};
    for (const auto& [adID, name] : names)
        EXPECT_EQ(AdConstant::AdapterName(adID), name) << adID;
}

TEST_F(AdStrategiesTest, CompositeFallsThroughToTheNextNetworkThatCanServe) {
    AdConfig gamma = Network("gamma");
    gamma.enableReward = false;  // ready, but does not serve rewarded videos
    CompositeAdAdapter composite;
    ASSERT_TRUE(composite.Init({Network("alpha"), Network("beta"), gamma}));
    // Drops the init entries, so that the comparisons below see only what the strategy asks for
    // afterwards.
    script.calls.clear();

    // Readiness alone is not enough: gamma has a video but its configuration switches the kind
    // off, so the composite must answer no and show nothing.
    script.ready["gamma"].reward = true;
    EXPECT_FALSE(composite.canShowRewardAd());
    composite.showRewardVideo(listener, "Revive");
    EXPECT_EQ(script.calls, Strings{}) << "no network that serves rewarded videos has one";

    script.ready["beta"].reward = true;  // the first has no fill, the second has
    EXPECT_TRUE(composite.canShowRewardAd());
    composite.showRewardVideo(listener, "Revive");
    EXPECT_EQ(script.calls, Strings{"beta.showReward Revive"});

    script.ready["alpha"].reward = true;  // the first in configuration order wins
    // Beta is still ready here, so the result shows that order decides and not merely who has an
    // ad.
    script.calls.clear();
    composite.showRewardVideo(listener, "Revive");
    EXPECT_EQ(script.calls, Strings{"alpha.showReward Revive"});

    // Loads go to every network that serves the kind, whatever is ready.
    script.calls.clear();
    composite.preloadRewardVideoAd(true, std::make_shared<AdLoadListener>());
    EXPECT_EQ(script.calls, (Strings{"alpha.preloadReward", "beta.preloadReward"}));
}

TEST_F(AdStrategiesTest, CompositeSendsEachKindToTheNetworksConfiguredForIt) {
    AdConfig alpha = Network("alpha");
    alpha.enableBanner = true;
    AdConfig beta = Network("beta");
    beta.enableBanner = true;
    beta.enableNative = true;
    beta.enableSplash = true;
    // For the image kind, having a unit id is what marks a network as serving it; there is no
    // enable flag set for it here.
    beta.imageInterstitialID = "beta-image";
    AdConfig gamma = Network("gamma");
    gamma.enableInterstitial = false;
    gamma.imageInterstitialID = "gamma-image";
    CompositeAdAdapter composite;
    composite.Init({alpha, beta, gamma});
    // Every network is ready for every kind the script knows, so whatever is left out below is
    // left out by configuration.
    for (const char* adID : {"alpha", "beta", "gamma"})
        script.ready[adID] = {true, true, true};
    script.calls.clear();

    // A show goes to the first network with banners, while the hide goes to both alpha and beta,
    // so a banner is taken down whichever of them put it up.
    composite.showBannerAd(0, 0, false, listener);
    composite.hideBanner();
    composite.showNative(1, 2, 3, 4, "Home");
    composite.showSplash();
    composite.preloadImageInterstitialAd();
    composite.showImageInterstitialAd(listener, "Home");
    EXPECT_EQ(script.calls,
              (Strings{"alpha.showBanner", "alpha.hideBanner", "beta.hideBanner", "beta.showNative",
                       "beta.showSplash",
                       // a load needs interstitials on; a show only the image unit
                       "beta.preloadImageInterstitial", "beta.showImageInterstitial"}));

    script.ready["beta"].imageInterstitial = false;
    EXPECT_TRUE(composite.canShowImageInterstitialAd()) << "gamma has one and its unit";
    script.ready["gamma"].imageInterstitial = false;
    EXPECT_FALSE(composite.canShowImageInterstitialAd()) << "alpha has no image unit";

    script.calls.clear();
    // All three networks would say yes. Only alpha leaves an entry, because the answer is known
    // after the first.
    EXPECT_TRUE(composite.canShowHighRewardAdPrice(5));
    EXPECT_EQ(script.calls, Strings{"alpha.highReward"}) << "the walk stops at the first yes";
    // Several networks run side by side, so the composite has no single configuration to give.
    // Each child's own is reached through its key, and an unknown key gives null.
    EXPECT_EQ(composite.getConfig(), std::nullopt);
    EXPECT_EQ(composite.GetAdAdapter("beta")->getConfig()->adID, "beta");
    EXPECT_EQ(composite.GetAdAdapter("delta"), nullptr);
}

TEST_F(AdStrategiesTest, NetworksWithoutAnAdapterAreLoggedAndSkipped) {
    engine::LogCapture log;
    // An empty key becomes the adapter name "AdAdapter", which nobody registered, so this network
    // is skipped just as "nope" is.
    AdConfig unnamed = Network("");
    const std::vector<AdConfig> configs{Network("nope"), unnamed, Network("alpha")};

    CompositeAdAdapter composite;
    // The result repeats the input and so does not tell which networks work; that shows in the log
    // and in the adapters that were started.
    EXPECT_EQ(composite.Init(configs), configs) << "the whole list, also with failures";
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Initialize Ad:nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AdAdapter is Null![adID=nope]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AdAdapter is Null![adID=]"));
    ASSERT_EQ(script.started.size(), 1u);
    EXPECT_EQ(script.started[0], configs[2]) << "started with its own configuration";
    EXPECT_EQ(script.calls, Strings{"alpha.init alpha-app/alpha-key"});

    // The skipped network's weight must not shift the others': the draw over all
    // children can only land on alpha.
    AdConfig heavy = Network("nope", 1000);
    // If the missing network still took part with its 1000, alpha would win about one draw in
    // 1001, and twenty yeses in a row would be practically impossible.
    PercentEachAdAdapter each;
    // Two entries come back although a single adapter was built, as with the composite.
    EXPECT_EQ(each.Init({heavy, Network("alpha")})->size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Initialize PEAd:nope"));
    script.ready["alpha"].reward = true;
    script.calls.clear();
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(each.canShowHighRewardAdPrice(1));
    EXPECT_EQ(script.CountOf("alpha.highReward"), 20);
}

TEST_F(AdStrategiesTest, PercentChoosesByWeightAcrossStarts) {
    // The weights add up to 4, so alpha is expected in one start out of four.
    const std::vector<AdConfig> configs{Network("alpha", 1), Network("beta", 3)};
    constexpr int kStarts = 2000;
    int alpha = 0;
    for (int i = 0; i < kStarts; ++i) {
        // A new adapter for each round stands for a new start of the app: the draw happens in Init
        // and holds for the life of the adapter.
        PercentAdAdapter percent;
        const auto taken = percent.Init(configs);
        ASSERT_TRUE(taken && taken->size() == 1u);
        alpha += (*taken)[0].adID == "alpha";
    }
    // A quarter is 500; four standard deviations is about 78.
    EXPECT_NEAR(alpha, kStarts / 4, 78);
    // Each Init reports its choice exactly once.
    EXPECT_EQ(EventCount("InitializePercentAd"), kStarts);
}

TEST_F(AdStrategiesTest, PercentKeepsItsOneNetworkForTheRun) {
    PercentAdAdapter percent;
    const auto taken = percent.Init({Network("alpha", 1), Network("beta", 1)});
    ASSERT_TRUE(taken);
    const std::string chosen = (*taken)[0].adID;
    // Either network may win the draw, so the test works out the loser instead of relying on what
    // the seed yields.
    const std::string other = chosen == "alpha" ? "beta" : "alpha";
    ASSERT_EQ(script.started.size(), 1u) << "only the drawn network is built";
    EXPECT_EQ(percent.getConfig()->adID, chosen);
    ASSERT_EQ(Events(), Strings{"InitializePercentAd"});
    EXPECT_EQ(journal.entries[0].parameters, (TrackParameters{{"ChoseAd", chosen}}));

    script.ready[chosen].reward = true;
    // The loser has a video as well, so ten shows on the chosen network cannot be explained by a
    // lack of alternatives.
    script.ready[other].reward = true;
    script.calls.clear();
    for (int i = 0; i < 10; ++i)
        percent.showRewardVideo(listener, "Look");
    EXPECT_EQ(script.CountOf(chosen + ".showReward Look"), 10);

    // No fill on the chosen network: nothing is shown, the other is never asked.
    script.ready[chosen].reward = false;
    EXPECT_FALSE(percent.canShowRewardAd());
    percent.showRewardVideo(listener, "Look");
    // Still the ten shows from above: the failed show added nothing for either network.
    EXPECT_EQ(script.calls.size(), 10u);
}

TEST_F(AdStrategiesTest, PercentWithNothingToDrawBuildsNoAdapter) {
    engine::LogCapture log;
    PercentAdAdapter percent;
    // Weights of 0 leave nothing to draw from. Init then returns no value, logs, tracks an error
    // event and builds nothing, so callers have to test the result before reading it.
    EXPECT_EQ(percent.Init({Network("alpha", 0), Network("beta", 0)}), std::nullopt);
    EXPECT_TRUE(log.Contains("Initialize PercentAd failed"));
    EXPECT_EQ(Events(), Strings{"InitializePercentAdError"});
    EXPECT_TRUE(script.started.empty());
    EXPECT_EQ(percent.getConfig(), std::nullopt);

    // An empty list ends the same way as a list without weight.
    PercentAdAdapter none;
    EXPECT_EQ(none.Init({}), std::nullopt);
}

TEST_F(AdStrategiesTest, PercentServesOnlyTheKindsItsNetworkAllows) {
    AdConfig alpha = Network("alpha");
    alpha.enableReward = false;
    PercentAdAdapter percent;
    percent.Init({alpha});
    // Ready for everything, so each refusal below comes from the configuration and not from a
    // missing ad.
    script.ready["alpha"] = {true, true, true};
    script.calls.clear();

    EXPECT_FALSE(percent.canShowRewardAd());
    // The network would record this question. As the calls stay empty, the strategy must refuse
    // from the configuration before it asks.
    EXPECT_FALSE(percent.canShowHighRewardAdPrice(1));
    EXPECT_FALSE(percent.canShowImageInterstitialAd()) << "no image unit";
    percent.showRewardVideo(listener, "Look");
    percent.preloadRewardVideoAd(true, std::make_shared<AdLoadListener>());
    percent.preloadImageInterstitialAd();
    percent.showBannerAd(0, 0, false, listener);
    EXPECT_EQ(script.calls, Strings{});

    EXPECT_TRUE(percent.canShowInterstitialAd());
    // Two shows are requested and one is recorded: the second comes after the ad is gone and is
    // dropped.
    percent.showInterstitialAd(listener, "CloseRedPacket");
    script.ready["alpha"].interstitial = false;  // a show needs the ad ready
    percent.showInterstitialAd(listener, "CloseRedPacket");
    EXPECT_EQ(script.calls, Strings{"alpha.showInterstitial CloseRedPacket"});

    // A drawn network without an adapter leaves the strategy empty but answering.
    PercentAdAdapter orphan;
    // Init returns the drawn configuration even though no adapter could be built for it, so a
    // returned value does not mean that anything can be shown. The calls that follow must cope
    // with having no network.
    EXPECT_EQ(orphan.Init({Network("nope")})->at(0).adID, "nope");
    EXPECT_FALSE(orphan.canShowInterstitialAd());
    orphan.showInterstitialAd(listener, "CloseRedPacket");
    orphan.showSplash();
}

TEST_F(AdStrategiesTest, PercentEachDrawsAnewForEveryShowAmongTheReadyNetworks) {
    PercentEachAdAdapter each;
    each.Init({Network("alpha", 1), Network("beta", 3)});
    script.ready["alpha"].reward = true;
    script.ready["beta"].reward = true;
    script.calls.clear();

    constexpr int kShows = 2000;
    // Both networks stay ready throughout, so the share of each is decided by the weights 1 and 3
    // alone.
    for (int i = 0; i < kShows; ++i)
        each.showRewardVideo(listener, "Look");
    // The standard deviation is the root of 2000 * 0.25 * 0.75, about 19.4, and four of them make
    // the margin of 78.
    EXPECT_NEAR(script.CountOf("alpha.showReward Look"), kShows / 4, 78);
    // Together the counts must equal the number of shows, which proves that no request was lost or
    // served twice.
    EXPECT_EQ(script.CountOf("alpha.showReward Look") + script.CountOf("beta.showReward Look"),
              kShows);

    // Beta held three quarters of the weight. If it stayed in the draw while not ready, most of
    // these 50 shows would be lost.
    script.ready["beta"].reward = false;
    script.calls.clear();
    for (int i = 0; i < 50; ++i)
        each.showRewardVideo(listener, "Look");
    EXPECT_EQ(script.CountOf("alpha.showReward Look"), 50) << "all to the only ready network";

    script.ready["alpha"].reward = false;
    script.calls.clear();
    // Start with an empty journal, so the single event expected below can only come from the check
    // and the show that follow.
    journal.entries.clear();
    engine::LogCapture log;
    EXPECT_FALSE(each.canShowRewardAd());
    // With nobody ready the draw is empty: no network is called, and the failure shows only as an
    // event and a log line.
    each.showRewardVideo(listener, "Look");
    EXPECT_EQ(script.calls, Strings{});
    EXPECT_EQ(Events(), Strings{"InitializePercentEachAdError"});
    EXPECT_TRUE(log.Contains("showRewardVideoavailCount0"));
}

TEST_F(AdStrategiesTest, PercentEachLoadsWhatIsMissingAndDrawsAmongConfiguredNetworks) {
    AdConfig alpha = Network("alpha");
    alpha.enableBanner = true;
    AdConfig beta = Network("beta", 3);
    beta.imageInterstitialID = "beta-image";
    PercentEachAdAdapter each;
    each.Init({alpha, beta});
    script.ready["alpha"].reward = true;
    script.calls.clear();

    // A load is no draw: it goes to each network that serves the kind and has nothing ready yet.
    // Alpha is skipped here, which leaves beta.
    each.preloadRewardVideoAd(true, std::make_shared<AdLoadListener>());
    EXPECT_EQ(script.calls, Strings{"beta.preloadReward"}) << "alpha already has one";

    script.calls.clear();
    each.showBannerAd(0, 0, false, listener);  // only alpha has banners
    // Beta serves no banners, so it is not asked to hide one.
    each.hideBanner();
    each.preloadImageInterstitialAd();    // only beta has an image unit
    each.showNative(0, 0, 1, 1, "Home");  // nobody: an empty draw
    EXPECT_EQ(script.calls,
              (Strings{"alpha.showBanner", "alpha.hideBanner", "beta.preloadImageInterstitial"}));
    // One error for four requests: it belongs to the native show, the only one without a
    // candidate.
    EXPECT_EQ(Events(), Strings{"InitializePercentEachAdError"});

    // The image check draws over all networks: alpha has no image unit, so only a draw
    // of beta can answer yes.
    script.ready["alpha"].imageInterstitial = true;
    // Both are ready, so a no can come only from drawing alpha.
    script.ready["beta"].imageInterstitial = true;
    int yes = 0;
    // Beta carries 3 of the 4 weights, so 300 yeses are expected in 400 draws. The standard
    // deviation is about 8.7, which makes the margin of 45 a little over five of them.
    for (int i = 0; i < 400; ++i)
        yes += each.canShowImageInterstitialAd();
    EXPECT_NEAR(yes, 300, 45);
}

TEST_F(AdStrategiesTest, QueueLoadsPlacementsInTurnAndWraps) {
    QueueAdAdapter queue;
    // The placements are grouped by network in the order the networks first appear, and each
    // network is started once with a configuration built from its group. Alpha's rewarded units r1
    // and r3 end up joined with a comma, while beta gets i1 and r2.
    queue.init(2, 2,
               {{"alpha", "r1", AdType::REWARDED},
                {"beta", "i1", AdType::INTERSTITIAL},
                {"beta", "r2", AdType::REWARDED},
                {"alpha", "b1", AdType::BANNER},
                {"alpha", "r3", AdType::REWARDED},
                {"debug", "r4", AdType::REWARDED},
                {"nope", "i2", AdType::INTERSTITIAL}});
    // Debug is built too but is not a scripted network, so it does not show up here; "nope" has no
    // adapter to start.
    ASSERT_EQ(script.started.size(), 2u);
    EXPECT_EQ(script.started[0].adID, "alpha");
    EXPECT_EQ(script.started[0].rewardID, "r1,r3");
    EXPECT_TRUE(script.started[0].enableReward);
    // A kind is switched on only when the network has a placement of it, and alpha has no
    // interstitial one.
    EXPECT_FALSE(script.started[0].enableInterstitial);
    EXPECT_EQ(script.started[0].bannerID, "") << "banner placements are ignored";
    EXPECT_EQ(script.started[1].interstitialID, "i1");
    EXPECT_EQ(script.started[1].rewardID, "r2");
    EXPECT_TRUE(script.started[1].enableInterstitial);
    EXPECT_NE(queue.GetAdAdapter("debug"), nullptr);
    EXPECT_EQ(queue.GetAdAdapter("nope"), nullptr);
    script.calls.clear();

    const auto loading = std::make_shared<AdLoadListener>();
    // The rewarded turn runs r1, r2, r3, r4 and starts over. Six requests therefore reach r1, r2,
    // r3, r4, r1 and r2, and the silent turn of r4 leaves five loads.
    for (int i = 0; i < 6; ++i)
        queue.preloadRewardVideoAd(true, loading);
    // Interstitials keep a turn of their own, unaffected by the rewarded requests: i1, then i2
    // without an adapter, then i1 again, so two loads come from three requests.
    for (int i = 0; i < 3; ++i)
        queue.preloadInterstitialAd(1080, 1920, true, loading);
    // The debug network offers no placement loads and "nope" has no adapter: their turns
    // pass without a load.
    EXPECT_EQ(script.calls,
              (Strings{"alpha.preloadReward r1", "beta.preloadReward r2", "alpha.preloadReward r3",
                       "alpha.preloadReward r1", "beta.preloadReward r2",
                       "beta.preloadInterstitial i1", "beta.preloadInterstitial i1"}));
    // Covers the five rewarded loads, the only ones whose listener the script keeps: the caller's
    // own object must arrive, not a wrapper.
    for (const AdLoadListenerPtr& passed : script.loadListeners)
        EXPECT_EQ(passed, loading);

    QueueAdAdapter empty;
    // With no placements there is no turn to take, so a load must return quietly instead of
    // indexing an empty list.
    empty.init(1, 1, {});
    empty.preloadRewardVideoAd(true, loading);
    // The queue answers yes here with nothing configured, so its yes does not promise that an ad
    // is loaded.
    EXPECT_TRUE(empty.canShowRewardAd());
    EXPECT_FALSE(empty.canShowImageInterstitialAd());
    EXPECT_TRUE(empty.canShowHighRewardAdPrice(1));
}

// Reuses the fixture for its tracker and listener and only gives the built-in network a suite of
// its own.
class DebugAdAdapterTest : public AdStrategiesTest {};

TEST_F(DebugAdAdapterTest, IsBuiltInAndClosesEveryShowAtOnceWithItsUnit) {
    // This also removes the scripted adapters the fixture registered, so the network built below
    // can only come from the registry's own entry.
    AdAdapterRegistry::Reset();  // a reset keeps the built-in network
    AdConfig debug;
    debug.adID = "debug";
    debug.enableReward = true;
    debug.enableInterstitial = true;
    debug.rewardID = "debug-reward";
    debug.interstitialID = "debug-interstitial";
    debug.imageInterstitialID = "debug-image";
    CompositeAdAdapter composite;
    composite.Init({debug});

    engine::GameObject* asker = engine::GameObject::Create("Asker");
    Strings closes;
    listener->onCloseListener.Add(
        *asker, [&closes](const std::string& unit, const std::optional<AdInfo>& info) {
            // The suffix would reveal value information. The expected strings have none, so the
            // debug network closes without it.
            closes.push_back(unit + (info ? " with value" : ""));
        });
    // Begins after Init, so the lines checked at the end come from the questions and shows below.
    engine::LogCapture log;
    EXPECT_TRUE(composite.canShowRewardAd());
    EXPECT_TRUE(composite.canShowHighInterstitialAdPrice(100));
    composite.showRewardVideo(listener, "Look");
    composite.showInterstitialAd(listener, "CloseRedPacket");
    composite.showImageInterstitialAd(listener, "Home");
    // A missing listener must not crash the show. The fourth tracked event proves that it still
    // ran, while the closes stay at three.
    composite.showRewardVideo(nullptr, "Look");  // no listener: shown, nobody told

    EXPECT_EQ(closes, (Strings{"debug-reward", "debug-interstitial", "debug-image"}));
    EXPECT_EQ(Events(), (Strings{"DebugReward", "DebugInterstitial", "DebugImageInterstitial",
                                 "DebugReward"}));
    for (const char* line :
         {"canShowRewardAd debug!", "can show high price", "show debug reward ad!",
          "show debug interstitial ad!", "show debug iamgeInterstitial ad!"})
        EXPECT_TRUE(log.Contains(LogLevel::Log, line)) << line;
}

}  // namespace
}  // namespace KozuGames::ad
