// This game's configuration record, the packaged document, and how GameConfigManager
// applies a configuration: the calls into the other subsystems and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Frameworks/KozuGames/Config/ConfigTestServer.h"
#include "Engine/Json/Json.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/Config/ConfigEnvironment.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Number/Red/GameConfig.h"
#include "Number/Red/GameConfigManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Network/NetworkManager.h"

namespace Number {
namespace {

using KozuGames::Config::ConfigManager;
using KozuGames::Config::ConfigPlaceholders;
using KozuGames::Config::GameConfigHelper;
using RedPacketCumulative::NetworkManager;
using RedPacketCumulative::RedEnvelopeManager;

// Adjacent raw literals join into one JSON object. It lists this game's own fields but not the
// base records' userLabel or redPacketConfig, which the first test checks by hand. A field added
// to the record stays unverified until its key and default are added here too.
const char* const kGameConfigDefaults =
    R"({"adConfigs": [], "rewardADTipsCount": 5, "OpenMLP": false,)"
    R"("continueButtonDelayTime": 2, "shootCountTriggerRedEnvelope": 5,)"
    R"("firstShowRedEnvelopeNeedShootCount": 1, "preLoadAdNeedShootBallNum": 10,)"
    R"("showRedEnvelopeWaitTime": 0.5, "mergeCountTriggerRedEnvelope": 4,)"
    R"("firstShowRedEnvelopeNeedMergeCount": 1, "switchMerge": true,)"
    R"("openCommentPromptPercent": 0, "debugOn": false, "isForceOpenRed": false,)"
    R"("isADSuccessCountTime": false, "redPacketServerUrl": [],)"
    R"("getRedPacketSuccessInterval": 0, "getRedPacketFailInterval": 0,)"
    R"("getRedPacketWaitInterval": 0, "showPrivacy": false, "cashLimit": 100,)"
    R"("triggerRedNeedCount": 3, "triggerInvByUpgrade": 3, "triggerInvByLose": 3,)"
    R"("triggerComment": 1, "openInstallReferrer": false,)"
    R"("isOpenInstallReferrerOrganicRedEnvelope": false, "organicEvalExpression": "true",)"
    R"("isOpenOrganicRedEnvelope": false, "invTriggerTime": 30, "canKeep": false,)"
    R"("unlockOkSpin": 2, "showComment": 11, "popInterval": 15, "checkRedTime": 15,)"
    R"("cashTriggerInv": 2, "isOrganicCanShowRedEnvelope": false, "rewardRedInterval": 5,)"
    R"("skipAdCount": 2, "getMelonInterval": 20, "rewardRedOpen": true,)"
    R"("isOpenIpTest": false, "fakeIp": ""})";

TEST(GameConfigTest, EmptyObjectReadsAsEveryDefault) {
    const std::optional<GameConfig> config = engine::Json::FromJson<GameConfig>("{}");
    ASSERT_TRUE(config);
    const engine::Json::Value written = engine::Json::ToValue(*config);
    const engine::Json::Value expected = *engine::Json::Parse(kGameConfigDefaults);
    // The walk goes over the expected keys, not the written ones, so extra keys in the written
    // value, such as those of the base records, do not fail the comparison.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(written[it.key()], it.value()) << it.key();
    // The base records' fields come first, each under its own name.
    EXPECT_EQ(written.begin().key(), "userLabel");
    EXPECT_EQ(config->userLabel, "UserA");
    EXPECT_FALSE(config->redPacketConfig.isOpenRedEnvelope);
    EXPECT_TRUE(config->redPacketConfig.redPacketServerUrl.empty());
}

// Both levels use the keys debugOn and redPacketServerUrl, here with different values: true
// outside and false inside, "unused" outside and two addresses inside. A reader that mixed up the
// levels would return the wrong one of each pair.
TEST(GameConfigTest, OwnFieldsAndTheNestedCashLayerSwitchesAreKeptApart) {
    const auto config = engine::Json::FromJson<GameConfig>(R"({
        "debugOn": true, "redPacketServerUrl": ["unused"],
        "redPacketConfig": {"debugOn": false, "redPacketServerUrl": ["http://a", "http://b"]},
        "adConfigs": [{"adID": "max", "percentWeight": 3}, {}],
        "popInterval": 12.5, "fakeIp": "10.0.0.1", "isOpenIpTest": true})");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->debugOn);
    EXPECT_FALSE(config->redPacketConfig.debugOn);
    EXPECT_EQ(config->redPacketConfig.redPacketServerUrl,
              (std::vector<std::string>{"http://a", "http://b"}));
    ASSERT_EQ(config->adConfigs.size(), 2u);
    EXPECT_EQ(config->adConfigs[0].percentWeight, 3);
    // The second entry was an empty object, so it must equal a default-constructed AdConfig.
    EXPECT_EQ(config->adConfigs[1], KozuGames::Config::AdConfig{});
    // 12.5 is exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(config->popInterval, 12.5f);
}

TEST(GameConfigTest, ThePackagedDocumentHoldsTwoCompleteConfigurations) {
    engine::Resources::Reset();
    GameConfigHelper::Reset();
    // Set before the document is read: the server address expected in each configuration below is
    // exactly this value, so the two have to change together.
    ConfigPlaceholders::Set("backend", "http://127.0.0.1:5555");
    std::string error;
    const auto group =
        ConfigManager<GameConfig>::ParseDocument(GameConfigHelper::GetLocalAdConfigJson(), &error);
    // The shared state is put back before the first ASSERT, because a failing ASSERT leaves the
    // function at once and would carry this placeholder into later tests.
    ConfigPlaceholders::Clear();
    GameConfigHelper::Reset();
    ASSERT_TRUE(group) << error;
    // An ASSERT rather than an EXPECT, since the last line of the test indexes configs[1].
    ASSERT_EQ(group->configs.size(), 2u);
    int ratioSum = 0;
    for (const GameConfig& config : group->configs) {
        SCOPED_TRACE(config.userLabel);
        ratioSum += config.labelRatio;
        EXPECT_TRUE(config.redPacketConfig.isOpenRedEnvelope);
        EXPECT_EQ(config.redPacketConfig.redPacketServerUrl,
                  std::vector<std::string>{"http://127.0.0.1:5555"});
        // Stops the test on an empty list, as the next lines read element 0.
        ASSERT_FALSE(config.adConfigs.empty());
        EXPECT_EQ(config.adConfigs[0].adID, "max");
        EXPECT_TRUE(config.adConfigs[0].enableReward);
        EXPECT_FALSE(config.adConfigs[0].getRewardIDs().front().empty());
    }
    // The ratios are shares of a whole: 50 and 50 pass, 50 and 40 do not.
    EXPECT_EQ(ratioSum, 100);
    EXPECT_NE(group->configs[0].userLabel, group->configs[1].userLabel);
}

// Puts its own lambdas into the manager's hooks and writes each call as a line of text into one
// list, so a single comparison checks which hooks ran, with what values and in what order. The
// lambdas hold a pointer to this object, so it must stay alive and in place while the manager can
// still call them.
class Recorder {
  public:
    explicit Recorder(GameConfigManager& manager) {
        auto& hooks = manager.hooks;
        hooks.initRewardTimer = [this](int s) { calls.push_back("timer " + std::to_string(s)); };
        // Only the number of ad records is kept; the configuration passed along is ignored.
        hooks.initAd = [this](const std::vector<KozuGames::Config::AdConfig>& ads,
                              const std::shared_ptr<GameConfig>&) {
            calls.push_back("initAd " + std::to_string(ads.size()));
        };
        hooks.showBannerAd = [this] { calls.push_back("banner"); };
        hooks.login = [this](bool value) { calls.push_back(value ? "login true" : "login false"); };
    }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The manager, ledger, network settings, preferences and placeholders are reached through statics
// or singletons, so they outlive a single test. The destructor resets them one by one; a new test
// that touches another such global needs its reset added there.
class GameConfigManagerTest : public KozuGames::Config::test::ConfigSceneFixture {
  protected:
    GameConfigManagerTest() {
        engine::PlayerPrefs::DeleteAll();
        // A returning player: the gate starts the cash layer without asking anyone.
        engine::PlayerPrefs::SetString("PlayerId", "7");
        manager = GameConfigManager::Instance();
    }
    // This body runs before the base fixture's destructor, so the resets happen while the base
    // part still exists.
    ~GameConfigManagerTest() override {
        ConfigManager<GameConfig>::ResetInstance();
        GameConfigHelper::Reset();
        ConfigPlaceholders::Clear();
        engine::Resources::Reset();
        engine::PlayerPrefs::DeleteAll();
        RedEnvelopeManager::Instance()->ResetRun();
        NetworkManager::Reset();
    }
    // The gate ran: the ledger was handed the cash layer's switches.
    static bool GateRan() { return RedEnvelopeManager::Instance()->config != nullptr; }
    // The text must parse as a GameConfig, because the result is dereferenced without a check.
    static std::shared_ptr<GameConfig> Config(const std::string& json) {
        return std::make_shared<GameConfig>(*engine::Json::FromJson<GameConfig>(json));
    }
    GameConfigManager* manager = nullptr;
};

TEST_F(GameConfigManagerTest, ALoadedConfigurationIsAppliedThenAdsThenLogin) {
    Recorder recorder(*manager);
    auto config = Config(R"({"popInterval":15.9,"isOpenIpTest":true,"fakeIp":"1.2.3.4",
                             "redPacketConfig":{"isOpenRedEnvelope":true},"adConfigs":[{},{}]})");
    manager->OnConfigLoaded(config);
    // The interval 15.9 reaches the timer as 15, cut off rather than rounded, and the two empty ad
    // objects still count as two.
    EXPECT_EQ(recorder.calls, (Calls{"timer 15", "initAd 2", "banner", "login false"}));
    EXPECT_TRUE(NetworkManager::isOpenIpTest);
    EXPECT_EQ(NetworkManager::testIp, "1.2.3.4");
    EXPECT_TRUE(GateRan());
    EXPECT_TRUE(manager->gameConfigManagerLoadDone);
    EXPECT_FALSE(manager->successLoadRemoteConfig);
    // Compares pointers: the manager keeps the very object it was given, not a copy.
    EXPECT_EQ(manager->_config, config);
}

TEST_F(GameConfigManagerTest, WithTheCashLayerOffTheGateIsSkipped) {
    Recorder recorder(*manager);
    manager->InitRedPacket(Config(R"({"popInterval":20})"));
    EXPECT_EQ(recorder.calls, (Calls{"timer 20"}));
    EXPECT_FALSE(NetworkManager::isOpenIpTest);
    EXPECT_FALSE(GateRan());
}

TEST_F(GameConfigManagerTest, TheRemoteConfigurationIsAppliedAgainWithoutAdsOrLogin) {
    Recorder recorder(*manager);
    auto config = Config(R"({"redPacketConfig":{"isOpenRedEnvelope":true}})");
    manager->OnRemoteConfigLoad(config);
    // The configuration names no popInterval, so the 15 is the record's default.
    EXPECT_EQ(recorder.calls, (Calls{"timer 15"}));
    EXPECT_TRUE(manager->successLoadRemoteConfig);
    EXPECT_FALSE(manager->gameConfigManagerLoadDone);
    // Nothing was applied before: the gate stops at once.
    EXPECT_FALSE(GateRan());
    EXPECT_EQ(manager->_config, config);
}

TEST_F(GameConfigManagerTest, FailureOnlyMarksLoadingDone) {
    Recorder recorder(*manager);
    manager->OnConfigLoadedFailed();
    // The flag means that loading has ended, not that a configuration is there: _config is still
    // null below.
    EXPECT_TRUE(manager->gameConfigManagerLoadDone);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(manager->_config, nullptr);
}

// No Recorder is made, so no hook is set. The cash layer is on, so that branch is passed through
// as well before loading is marked done.
TEST_F(GameConfigManagerTest, EmptyHooksAreSkipped) {
    manager->OnConfigLoaded(Config(R"({"redPacketConfig":{"isOpenRedEnvelope":true}})"));
    EXPECT_TRUE(manager->gameConfigManagerLoadDone);
}

TEST_F(GameConfigManagerTest, InitLoadsFromTheBackendAndAppliesLocalThenRemote) {
    KozuGames::Config::test::ConfigServer server;
    // The server has to fail before Init starts, so that the packaged copy is what gets applied
    // first.
    server.Fail();
    ConfigPlaceholders::Set("backend", server.Base());
    engine::Resources::RegisterText(GameConfigHelper::kLocalConfigPath,
                                    R"({"configs":[{"userLabel":"Local","popInterval":30}]})");
    Recorder recorder(*manager);
    manager->Init();
    Seconds(1);
    EXPECT_EQ(recorder.calls, (Calls{"timer 30", "initAd 0", "banner", "login false"}));
    // The local document does not switch the cash layer on, so the gate must wait for the remote
    // one.
    EXPECT_FALSE(GateRan());
    server.Serve(R"({"configs":[{"userLabel":"Remote","popInterval":10,
                                 "redPacketConfig":{"isOpenRedEnvelope":true}}]})");
    Seconds(2);
    // Skips the four calls made for the local configuration; the remote one may add only its
    // timer, with no second round of ads, banner or login.
    EXPECT_EQ(Calls(recorder.calls.begin() + 4, recorder.calls.end()), (Calls{"timer 10"}));
    // Unlike in the remote-only test above, a configuration was applied before this one, so the
    // gate goes through.
    EXPECT_TRUE(GateRan());
    EXPECT_TRUE(manager->successLoadRemoteConfig);
    EXPECT_EQ(manager->_config->userLabel, "Remote");
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<GameConfig>(), manager->_config);
    // One failed download and one that succeeded make at least two; further retries are allowed.
    EXPECT_GE(server.hits(), 2);
    // The address is the app settings' configURL with the version in its path.
    EXPECT_EQ(server.LastPath().rfind("/config/", 0), 0u) << server.LastPath();
    EXPECT_NE(server.LastPath().find(KozuGames::Config::ConfigEnvironment::DownloadVersion()),
              std::string::npos)
        << server.LastPath();
}

}  // namespace
}  // namespace Number
