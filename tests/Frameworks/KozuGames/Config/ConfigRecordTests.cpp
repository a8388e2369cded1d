// The configuration records read from JSON: every default, nested records and lists that
// the document leaves out, unknown keys, and errors that name the field.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Json/Json.h"
#include "Frameworks/KozuGames/Config/AdConfig.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/ConfigPlaceholders.h"
#include "Frameworks/KozuGames/Config/RedPacketGameConfig.h"

namespace KozuGames::Config {
namespace {

// Expected defaults by JSON key, as documented for each record.
const char* const kDefaultGameConfigDefaults =
    R"({"userLabel": "UserA", "labelRatio": 100, "adLoadInterval": 4,)"
    R"("preloadAdBeforeShow": false, "preloadAdAfterClose": false,)"
    R"("preloadBeforeCheck": false, "openErrorReport": false, "openDataTracker": false,)"
    R"("openDataTrackerBase": false, "openHDDDataTracker": false, "openNativeTips": false,)"
    R"("openAH": false, "openDataTrackerProbability": 1, "openThinkingDataTracker": false,)"
    R"("openManualADLoad": false, "openDebugLog": false, "atadInfoParameters": [],)"
    R"("showAtadInfoParameters": false, "ReenterAdTime": 3, "OpenRedTimes": 5,)"
    R"("showUserAgreement": true, "trackIOInit": 0, "closeAutoCash": "",)"
    R"("openPrivacy": true, "openRealName": true, "adjustShowEventNum": 20,)"
    R"("isOpenAdjustAdRevenue": true})";
// KozuReYunTrackerUrl has a default too but is left out of this table: ExpectFields looks only at
// the keys listed here, and the empty-object test checks that address just for being non-empty.
const char* const kTrackIoConfigDefaults =
    R"({"RV10Eval": [], "trackIOInitEval": "", "RV10Condition": 1, "RV10Ecpm": 50,)"
    R"("TrackIOEval": [], "TrackIOEvents": [], "ShuShuEval": [], "ShuShuEvents": [],)"
    R"("OpenKozuReYunTracker": false})";
// Numbers are compared with == once the record is written back, so 0.01525 and 0.5 must come out
// of the writer as exactly these values. A default changed in the record needs the same change
// here.
const char* const kRedPacketConfigDefaults =
    R"({"isOpenRedEnvelope": false, "isOpenPhoneWheel": false, "redPacketServerUrl": [],)"
    R"("debugOn": false, "isForceOpenRed": true, "isOpenCertification": false,)"
    R"("isADSuccessCountTime": false, "getRedPacketSuccessInterval": 50,)"
    R"("getRedPacketFailInterval": 30, "getRedPacketWaitInterval": 20,)"
    R"("firstRedPacketInterval": 15, "redPacketCloseEventNum": 3,)"
    R"("redPacketOpenEventNum": 5, "isAbroad": false, "fakerPacketName": "",)"
    R"("showGetEffect": false, "winnersUrl": "", "abroadCloseRedCpInterval": 1,)"
    R"("abroadFreeRedNum": 3, "abroadAdTimeLimit": 20, "red2_isOpenRedRain": false,)"
    R"("red2_isOpenSign": true, "red2_isOpenLottery": false, "red2_isTenCountDownRed": true,)"
    R"("red3_isOpenTigerWheel": true, "red3_888CheckShowInterval": 60,)"
    R"("red3_888InterVideoMinPiece": 0.01525, "red3_888ShowInterval": 500, "maxSignDay": 50,)"
    R"("red3_isOpen88Plane": true, "red3_isOpen100Plane": true, "taskOpenCashLimit": 250,)"
    R"("red3_888CashLimit": 250, "red3_normalCloseCPInterval": 3,)"
    R"("red3_GetRewardOpenNative": false, "aboutUsUrl": "", "logoutUrl": "",)"
    R"("isCanLogout": true, "isShowPlayerInfo": true, "red4_isOpenSign": true,)"
    R"("red4_isOpenFuLi": true, "red4_isOpenDailyRed": true,)"
    R"("red4_GamePassOpenWindowInterval": 15, "red4_ContinuousCloseShowCP": 2,)"
    R"("isOpenTask": true, "forceCloseModel": [], "red2_HaveGold": true,)"
    R"("red4_OpenLuckRed": true, "red5_isDaKaEnabled": true, "red5_DaKaShowMoney": 330,)"
    R"("showImageCPInterval": 40, "abroad_isGoldPlaneEnable": true,)"
    R"("abroad_BubbleInterval": 10, "abroad_isEveryDayNotificationsEnable": true,)"
    R"("abroad_isMoneyNotificationsEnable": true, "abroad_GoldInterval": 3,)"
    R"("red6_GamePassRewardIcon": true, "red6_PiggyBankIcon": true,)"
    R"("red6_isOpenWheel": true, "red6_isOpenBubble": true, "red6_isOpenCashNumAdd": true,)"
    R"("red6_openRedPacketImageStartTime": 10, "red6_getPacketImageCPInterval": 1,)"
    R"("red6_getPacketImageCPDelay": 0.5, "isForceWechatLogin": true,)"
    R"("trackingCashReport": false, "abroad_PhoneEnable": false,)"
    R"("abroad_OnlineEnable": true, "abroad_ExtraBoxTriggerNum": 3, "abroad_onlineTime": 5,)"
    R"("abroad_showGuide": true})";
// Of the switches listed, only enableReenterAd and serverReward start on; a document that leaves
// out enableReward, for example, reads it as false.
const char* const kAdConfigDefaults =
    R"({"adID": "", "subAdID": "", "enableInterstitial": false, "enableReward": false,)"
    R"("enableBanner": false, "enableNative": false, "enableSplash": false,)"
    R"("enableReenterAd": true, "appID": "", "rewardID": "", "interstitialID": "",)"
    R"("imageInterstitialID": "", "bannerID": "", "nativeID": "", "splashID": "",)"
    R"("appKey": "", "testDevices": "", "extraInfo": "", "debug": false, "loadTimeout": 0,)"
    R"("enableErrorReport": false, "reportInterval": 60, "isIgnoreReady": false,)"
    R"("isIgnoreBusy": false, "atadInfoParameters": [], "showAtadInfoParameters": false,)"
    R"("trackingRevenue": false, "trackingInterstitialRevenue": false, "app_id": "",)"
    R"("slot_id": "", "adsourceId": "", "bannerAutoSwitchInterval": 30,)"
    R"("defaultRewardPrice": 10, "defaultInterPrice": 10, "isHighPrice": false,)"
    R"("percentWeight": 1, "serverReward": true})";

// Every key of `expected` holds its value in the record written back as JSON.
template <class T>
void ExpectFields(const T& record, const char* expectedText) {
    // The check runs one way: a key that the record writes but the table lacks passes unnoticed,
    // so a new field is covered only once it is added to its table.
    const engine::Json::Value written = engine::Json::ToValue(record);
    // The table text has to be valid JSON, as the parse result is dereferenced without a check.
    const engine::Json::Value expected = *engine::Json::Parse(expectedText);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // A missing key ends this call at once, so the value below is looked up only for keys that
        // exist. ASSERT returns from this helper, not from the test that called it.
        ASSERT_TRUE(written.contains(it.key())) << it.key();
        // A wrong value is not fatal, so one run can report several wrong defaults, each with its
        // key.
        EXPECT_EQ(written[it.key()], it.value()) << it.key();
    }
}

// Parses text into a T and fails the test with the parser's message when that does not work, yet
// still returns a record. The fallback is a default T, so after a failed read the caller's checks
// run against plain defaults and may pass; the EXPECT_TRUE here is what marks the test as failed.
template <class T>
T Read(const std::string& text) {
    std::string error;
    std::optional<T> record = engine::Json::FromJson<T>(text, &error);
    EXPECT_TRUE(record) << error;
    return record.value_or(T{});
}

// Leaving a key out must give the same value as its documented default, for all four record types.
TEST(ConfigRecordTest, EmptyObjectsReadAsEveryDefault) {
    ExpectFields(Read<DefaultGameConfig>("{}"), kDefaultGameConfigDefaults);
    ExpectFields(Read<TrackIoConfig>("{}"), kTrackIoConfigDefaults);
    ExpectFields(Read<RedPacketConfig>("{}"), kRedPacketConfigDefaults);
    ExpectFields(Read<AdConfig>("{}"), kAdConfigDefaults);
    // The server addresses that are settings rather than documented values.
    EXPECT_FALSE(Read<DefaultGameConfig>("{}").realNameUrl.empty());
    EXPECT_FALSE(Read<TrackIoConfig>("{}").KozuReYunTrackerUrl.empty());
}

TEST(ConfigRecordTest, AnElementWithOnlyLabelAndRatioKeepsEveryOtherDefault) {
    const auto config = Read<RedPacketGameConfig>(R"({"userLabel":"B","labelRatio":50})");
    EXPECT_EQ(config.getUserLabel(), "B");
    EXPECT_EQ(config.getLabelRatio(), 50);
    engine::Json::Value written = engine::Json::ToValue(config);
    engine::Json::Value defaults = engine::Json::ToValue(RedPacketGameConfig{});
    // The two keys that were given are taken out of both sides, so what is left must match a
    // default-constructed record.
    for (const char* key : {"userLabel", "labelRatio"}) {
        written.erase(key);
        defaults.erase(key);
    }
    // Unlike ExpectFields this compares whole values, so an extra or a missing key fails as well.
    EXPECT_EQ(written, defaults);
    // The comparison above would also pass if both sides shared a wrong default, so the nested
    // records are held against the documented tables too.
    ExpectFields(config.trackIoConfig, kTrackIoConfigDefaults);
    ExpectFields(config.redPacketConfig, kRedPacketConfigDefaults);
    EXPECT_EQ(config.getTrackIoConfig().RV10Ecpm, 50);
    EXPECT_FALSE(config.redPacketConfig.isOpenRedEnvelope);
}

TEST(ConfigRecordTest, InterfaceReadsReturnTheirFields) {
    // The switches and numbers given here differ from the documented defaults, for example 9
    // against 4 for adLoadInterval and false against true for isOpenAdjustAdRevenue, so a getter
    // that returned the default would fail.
    const auto config = Read<DefaultGameConfig>(R"({
        "adLoadInterval": 9, "preloadAdBeforeShow": true, "preloadAdAfterClose": true,
        "preloadBeforeCheck": true, "openErrorReport": true, "openDataTracker": true,
        "openHDDDataTracker": true, "openNativeTips": true, "openDataTrackerBase": true,
        "openDataTrackerProbability": 0.25, "openThinkingDataTracker": true, "openAH": true,
        "openDebugLog": true, "openManualADLoad": true, "showAtadInfoParameters": true,
        "atadInfoParameters": ["a", "b"], "ReenterAdTime": 8, "trackIOInit": 4,
        "OpenRedTimes": 6, "trackIoConfig": {"RV10Ecpm": 70}, "closeAutoCash": "x",
        "adjustShowEventNum": 12, "isOpenAdjustAdRevenue": false})");
    // Reading through a const IGameConfig reference shows that the getters can be called on a
    // const record by way of the interface alone.
    const IGameConfig& read = config;
    EXPECT_EQ(read.getAdLoadInterval(), 9);
    // Thirteen switches are joined, so a failure here says only that at least one getter returned
    // false.
    EXPECT_TRUE(read.shouldPreloadAdBeforeShow() && read.shouldPreloadAdAfterClose() &&
                read.shouldPreLoadBeforeCheck() && read.shouldOpenErrorReport() &&
                read.shouldOpenDataTracker() && read.shouldOpenHDDDataTracker() &&
                read.shouldOpenNativeTips() && read.shouldOpenDataTrackerBase() &&
                read.shouldOpenThinkingDataTracker() && read.shouldOpenAH() &&
                read.shouldOpenDebugLog() && read.shouldOpenADManualLoad() &&
                read.getShowAtadInfoParameters());
    // 0.25 is exact in binary, so the comparison needs no tolerance.
    EXPECT_EQ(read.shouldOpenDataTrackerProbability(), 0.25);
    EXPECT_EQ(read.getAtadInfoParameters(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read.getReenterAdTime(), 8);
    EXPECT_EQ(read.getTrackIOInit(), 4);
    EXPECT_EQ(read.getOpenRedTimes(), 6);
    EXPECT_EQ(read.getTrackIoConfig().RV10Ecpm, 70);
    // trackIoConfig was given RV10Ecpm alone; a partly filled nested record keeps its other
    // defaults, here RV10Condition at 1.
    EXPECT_EQ(read.getTrackIoConfig().RV10Condition, 1);
    EXPECT_EQ(read.getCloseAutoCash(), "x");
    EXPECT_EQ(read.getAdjustShowEventNum(), 12);
    EXPECT_FALSE(read.shouldOpenAdjustAdRevenue());
}

// A null counts as an absent key rather than a type error, both for a list and, further down, for
// the whole nested trackIoConfig.
TEST(ConfigRecordTest, EmptyAbsentAndNullListsAllReadEmpty) {
    for (const char* text :
         {R"({"atadInfoParameters":[]})", "{}", R"({"atadInfoParameters":null})"}) {
        // Puts the document into the failure message, as the three cases share one check.
        SCOPED_TRACE(text);
        EXPECT_TRUE(Read<DefaultGameConfig>(text).atadInfoParameters.empty());
    }
    const auto config = Read<RedPacketGameConfig>(
        R"({"redPacketConfig":{"redPacketServerUrl":[],"debugOn":true},"trackIoConfig":null})");
    EXPECT_TRUE(config.redPacketConfig.redPacketServerUrl.empty());
    EXPECT_TRUE(config.redPacketConfig.debugOn);
    // red2_isOpenSign is on by default, so finding it true shows that an object with only two keys
    // does not turn the other switches off.
    EXPECT_TRUE(config.redPacketConfig.red2_isOpenSign);
    EXPECT_EQ(config.trackIoConfig, TrackIoConfig{});
}

// Keys that the records do not know must neither fail the read nor disturb the known keys beside
// them, whatever JSON type they hold.
TEST(ConfigRecordTest, UnknownKeysAreIgnoredAtEveryLevel) {
    const auto config = Read<RedPacketGameConfig>(R"({
        "userLabel": "U", "futureSwitch": {"deep": [1, 2]}, "alsoNew": "x",
        "trackIoConfig": {"RV10Ecpm": 20, "newRule": true},
        "redPacketConfig": {"isOpenRedEnvelope": true, "newPane": 3}})");
    EXPECT_EQ(config.userLabel, "U");
    EXPECT_EQ(config.trackIoConfig.RV10Ecpm, 20);
    EXPECT_TRUE(config.redPacketConfig.isOpenRedEnvelope);
    // Unknown keys are dropped, not carried along: reading a document and writing it back loses
    // them.
    EXPECT_FALSE(engine::Json::ToValue(config).contains("futureSwitch"));
}

// Nested fields are joined with dots and list elements get a zero-based index, so a number as the
// first RV10Eval entry is reported at trackIoConfig.RV10Eval[0]. 1e12 is a number, yet it must
// fail too rather than be cut down to fit labelRatio.
TEST(ConfigRecordTest, AFieldOfTheWrongTypeFailsNamingItsPath) {
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"labelRatio":"50"})", "labelRatio"},
        {R"({"labelRatio":1e12})", "labelRatio"},
        {R"({"trackIoConfig":{"RV10Eval":[1]}})", "trackIoConfig.RV10Eval[0]"},
        {R"({"redPacketConfig":{"isOpenRedEnvelope":"yes"}})", "redPacketConfig.isOpenRedEnvelope"},
        {R"({"redPacketConfig":[]})", "redPacketConfig"},
    };
    for (const auto& c : cases) {
        std::string error;
        // One wrong field fails the whole read; no record comes back with just the good fields
        // filled in.
        EXPECT_FALSE(engine::Json::FromJson<RedPacketGameConfig>(c.text, &error)) << c.text;
        // A substring match, so the message may say more than the path.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}

TEST(ConfigRecordTest, RecordsWriteAndReadBackUnchanged) {
    RedPacketGameConfig config;
    config.userLabel = "Round";
    // 0.3 has no exact binary form, so it comes back equal only if the written text holds enough
    // digits.
    config.openDataTrackerProbability = 0.3;
    config.atadInfoParameters = {"k"};
    config.trackIoConfig.TrackIOEvents = {"e1", "e2"};
    config.redPacketConfig.red3_888InterVideoMinPiece = 0.02f;
    config.redPacketConfig.forceCloseModel = {"m"};
    const auto back = Read<RedPacketGameConfig>(engine::Json::ToJson(config, true));
    EXPECT_EQ(engine::Json::ToValue(back), engine::Json::ToValue(config));
    // A field that the writer skipped would be missing from both JSON values above and go
    // unnoticed. Comparing the records themselves catches that for redPacketConfig, where two
    // fields were changed.
    EXPECT_EQ(back.redPacketConfig, config.redPacketConfig);
}

TEST(AdConfigTest, UnitIdListsSplitAtCommasAndTheTimeoutNeedsAPositiveValue) {
    auto ad = Read<AdConfig>(R"({"rewardID":"r1,r2,,r3","interstitialID":"i1","loadTimeout":-1})");
    // The empty part between two commas is kept, so four entries come back and the third is empty;
    // code that loops over the IDs has to expect that.
    EXPECT_EQ(ad.getRewardIDs(), (std::vector<std::string>{"r1", "r2", "", "r3"}));
    EXPECT_EQ(ad.getInterstitialIDs(), (std::vector<std::string>{"i1"}));
    EXPECT_EQ(AdConfig{}.getRewardIDs(), (std::vector<std::string>{""}));
    // A timeout of -1 does not count as one, while 1, the smallest positive whole number, does.
    EXPECT_FALSE(ad.checkLoadTimeout());
    ad.loadTimeout = 1;
    EXPECT_TRUE(ad.checkLoadTimeout());
    EXPECT_EQ(ad.PercentWeight(), 1);
}

TEST(GameConfigGroupTest, DocumentDefaultsAndParsing) {
    // The empty object in configs is still an element and reads as a record of defaults, so the
    // list has two entries.
    auto group =
        ConfigManager<DefaultGameConfig>::ParseDocument(R"({"configs":[{}, {"userLabel":"B"}]})");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->configs.size(), 2u);
    EXPECT_EQ(group->configs[1].userLabel, "B");
    // Neither key is in the document: the loader stays off unless a document turns it on, and its
    // timeout is 3.
    EXPECT_FALSE(group->enableConfigLoader);
    EXPECT_EQ(group->configLoaderTimeout, 3);
    // A document without configs is valid and gives an empty list, so a caller cannot count on a
    // first element.
    auto empty = ConfigManager<DefaultGameConfig>::ParseDocument("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->configs.empty());
    std::string error;
    EXPECT_FALSE(ConfigManager<DefaultGameConfig>::ParseDocument("{\"configs\":[1]}", &error));
    // One bad element fails the whole document, and the message gives its index in configs.
    EXPECT_NE(error.find("configs[0]"), std::string::npos) << error;
}

// The names are kept in static state shared by the whole process, so the test ends with Clear() to
// keep its values out of later tests.
TEST(ConfigPlaceholdersTest, KnownNamesAreReplacedOthersStay) {
    ConfigPlaceholders::Set("backend", "http://127.0.0.1:4000");
    ConfigPlaceholders::Set("x", "\"quoted\"");
    EXPECT_EQ(ConfigPlaceholders::Apply("${backend}/d/ ${backend}"),
              "http://127.0.0.1:4000/d/ http://127.0.0.1:4000");
    // A name that was not set and a placeholder without its closing brace both stay as plain text,
    // with no error.
    EXPECT_EQ(ConfigPlaceholders::Apply("${unknown}${backend"), "${unknown}${backend");
    EXPECT_EQ(ConfigPlaceholders::Apply("$backend {backend}"), "$backend {backend}");
    // Inside a document only text values change, and a value needs no JSON escaping.
    auto group = ConfigManager<DefaultGameConfig>::ParseDocument(
        R"({"configs":[{"userLabel":"${x}","${backend}":1,"atadInfoParameters":["${backend}"]}]})");
    ASSERT_TRUE(group);
    // Put into the raw text as it stands, the value of x would end the string early and break the
    // JSON; here its quotes arrive as part of the label.
    EXPECT_EQ(group->configs[0].userLabel, "\"quoted\"");
    // Strings inside a list are replaced just like plain fields.
    EXPECT_EQ(group->configs[0].atadInfoParameters[0], "http://127.0.0.1:4000");
    ConfigPlaceholders::Clear();
    // With the names cleared, backend is unknown again and its placeholder stays.
    EXPECT_EQ(ConfigPlaceholders::Apply("${backend}"), "${backend}");
}

}  // namespace
}  // namespace KozuGames::Config
