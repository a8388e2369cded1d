/*
 * Loads AppConfig from JSON text registered as its resource and checks the fields, lookups, log
 * lines and side effects that follow. Loading has two stages: JSON that cannot be read leaves no
 * instance, whereas a bad value in a later start-up step logs an error, skips the remaining steps
 * and keeps the instance. The "channelID is" log line serves as the sign that those steps got
 * through. The manifest takes part in loading, so a test that changes it has to load again
 * afterwards.
 */
#include "Frameworks/BuildTools/Config/AppConfig.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "../../BridgeFixture.h"

namespace BuildTools {
namespace {

using KozuGames::ad::AdLoadType;
using KozuGames::android::DesktopHost;
using KozuGames::android::HostToast;

class AppConfigTest : public frameworks::testing::BridgeFixture {
  protected:
    // Runs after the base constructor has reset the bridge, so this manifest replaces the default
    // one for each test.
    AppConfigTest() {
        // A manifest without channel or log switch unless a test sets them.
        UseHostSettings(R"({"package": "cn.test.game", "metaData": {}})", "{}");
    }
    // Instance() reads the resource when no instance is cached, so the text has to be registered
    // and the old instance dropped before it is called. Returns null if the JSON is unusable; use
    // the returned pointer rather than one from an earlier load.
    static AppConfig* Load(const std::string& json) {
        engine::Resources::RegisterText(AppConfig::kResource, json);
        AppConfig::ResetInstance();
        return AppConfig::Instance();
    }
};

TEST_F(AppConfigTest, AbsentFieldsKeepTheirDefaults) {
    AppConfig* config = Load("{}");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->channelID, "default");
    EXPECT_EQ(config->downloadChannel, "default");
    EXPECT_EQ(config->versionSource, "default");
    EXPECT_TRUE(config->trackingIOManualInit);
    EXPECT_TRUE(config->isRequestPermission);
    EXPECT_TRUE(config->isAddWeChatSDK);
    EXPECT_FALSE(config->debug);
    EXPECT_EQ(config->GetAdLoadType(), AdLoadType::NONE);
    EXPECT_FALSE(config->EnableTrackingIO());
    EXPECT_EQ(config->kozuMd5Key, "") << "no key is compiled in";
    EXPECT_EQ(config->thinkingdatEvent, AppConfig::BuiltInThinkingdatEvents());
    EXPECT_EQ(config->GetThinkingdatEvent("EnterGame"), "APP_Open");
    // The id comes from the package field of the fixture's manifest, since the JSON gives none.
    EXPECT_EQ(config->GetFakeOrRealApplicationID(), "cn.test.game");
    // Null when there are no localised entries, so callers have to check before using the result.
    EXPECT_EQ(config->GetLocalizedConfig(), nullptr);
    EXPECT_EQ(AppConfig::Instance(), config) << "loaded once";
    EXPECT_TRUE(log.Contains("channelID is default"));
}

TEST_F(AppConfigTest, MissingOrUnreadableResourceLeavesNoInstance) {
    // An asset root that does not exist makes the lookup itself fail, which covers the absent
    // resource. The real root is put back before the unreadable ones are tried.
    engine::Resources::SetRoot((dir.path() / "no-assets").string());
    AppConfig::ResetInstance();
    EXPECT_EQ(AppConfig::Instance(), nullptr);
    engine::Resources::SetRoot(NUMBER_ASSETS_DIR);
    // In turn: broken syntax, an array instead of an object, and two fields holding a string where
    // another type is needed. One wrongly typed field rejects the whole resource.
    for (const char* bad : {"{broken", "[]", R"({"debug": "yes"})", R"({"ads": "max"})"}) {
        // Cleared per row, or the error of the previous row would satisfy the check.
        log.Clear();
        EXPECT_EQ(Load(bad), nullptr) << bad;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AppConfig Error")) << bad;
    }
}

TEST_F(AppConfigTest, TheShippedSettingsLoadWithoutErrors) {
    // Resetting drops the texts the fixture registered, but the host settings were already read
    // from them, so they need the reload below as well.
    engine::Resources::Reset();  // the real manifest and settings files
    KozuGames::android::DesktopHostSettings::Reload();
    AppConfig* config = AppConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_EQ(config->kozuMd5Key.size(), 32u);
    ASSERT_GE(config->localizedConfigs.size(), 2u);
    EXPECT_EQ(config->GetLocalizedConfig("cn")->lang, "cn");
    // The placeholder has to survive loading as plain text.
    EXPECT_NE(config->GetLocalizedConfig("en")->configURL.find("{0}"), std::string::npos);
    // Searching for an empty string succeeds at position 0, so an empty key would fail these
    // checks too.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(config->kozuMd5Key), std::string::npos) << "key in the log";
        EXPECT_EQ(line.text.find(config->thinkingdataKey), std::string::npos);
    }
    EXPECT_TRUE(engine::Debug::IsLogEnabled()) << "the desktop manifest turns logging on";
}

TEST_F(AppConfigTest, AdLoadTypeIsParsedByNameOrNumber) {
    struct Case {
        const char* text;
        AdLoadType expected;
    };
    // Numbers are accepted with spaces around them: " 2 " gives Composite, just as the name does.
    for (const Case& c : std::vector<Case>{{"Percent", AdLoadType::Percent},
                                           {"Composite", AdLoadType::Composite},
                                           {"PercentEach", AdLoadType::PercentEach},
                                           {"NONE", AdLoadType::NONE},
                                           {" 2 ", AdLoadType::Composite},
                                           {"3", AdLoadType::PercentEach}}) {
        AppConfig* config = Load(std::string(R"({"adLoadType": ")") + c.text + "\"}");
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->GetAdLoadType(), c.expected) << c.text;
    }
    engine::Debug::SetLogEnabled(true);  // the good loads switched it off (no KZShow)
    // Names are case-sensitive, so "percent" fails although "Percent" is valid. The last value is
    // above 2147483647, the largest 32-bit int, and must be reported as not found rather than wrap
    // to some other number.
    for (const char* bad : {"percent", "Random", "99999999999"}) {
        log.Clear();
        AppConfig* config =
            Load(std::string(R"({"adLoadType": ")") + bad + R"(", "trackingIOEvent": ["a", "b"]})");
        ASSERT_NE(config, nullptr) << "the instance stays";
        EXPECT_EQ(config->GetAdLoadType(), AdLoadType::NONE);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "was not found")) << bad;
        // The event list in the JSON is a valid pair, so an empty map can only mean that the
        // failed ad type stopped the steps before it was read.
        EXPECT_TRUE(config->trackingIOEventDict.empty()) << "later steps did not run";
        EXPECT_FALSE(log.Contains("channelID is"));
    }
}

TEST_F(AppConfigTest, EventMapsAndLookups) {
    // The lists are flat and read two at a time as name and mapped name. Level_Start occurs twice,
    // first with "one" and then with "two".
    AppConfig* config = Load(R"({
        "adjustKey": "adj",
        "trackingIOEvent": ["EnterGame", "ry_enter", "Level_Start", "one", "Level_Start", "two"],
        "adjustTrackEvent": ["Withdraw", "tok123"]})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetTrackingIOEvent("EnterGame"), "ry_enter") << "own map before shared";
    EXPECT_EQ(config->GetTrackingIOEvent("Level_Start"), "two") << "later pair wins";
    EXPECT_EQ(config->GetTrackingIOEvent("Withdraw"), "Withdraw") << "from the shared map";
    EXPECT_EQ(config->GetTrackingIOEvent("Level_Finish"), std::nullopt) << "not shared";
    // A name carrying the marker needs no map entry: every #T# is cut out and the rest returned,
    // so "#T#a#T#b" becomes "ab". Thinkingdat lookups do the same with #S#.
    EXPECT_EQ(config->GetTrackingIOEvent("Custom#T#"), "Custom");
    EXPECT_EQ(config->GetTrackingIOEvent("#T#a#T#b"), "ab");
    EXPECT_EQ(config->GetThinkingdatEvent("Get_Coin"), "Get_Coin");
    EXPECT_EQ(config->GetThinkingdatEvent("Mine#S#"), "Mine");
    EXPECT_EQ(config->GetThinkingdatEvent("Unknown"), std::nullopt);
    EXPECT_EQ(config->GetAdjustTrackEvent("Withdraw"), "tok123");
    EXPECT_EQ(config->GetAdjustTrackEvent("EnterGame"), std::nullopt);
    EXPECT_EQ(AppConfig::trackingIOEventDictShare().size(), 15u);
}

TEST_F(AppConfigTest, OddEventListsStopTheStartUpStep) {
    // A single element cannot form a pair. The still empty thinkingdat map shows that the tracking
    // list is handled before that map is filled.
    AppConfig* config = Load(R"({"trackingIOEvent": ["a"], "debug": true})");
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "热云事件配置长度必须是偶数!"));
    EXPECT_TRUE(config->thinkingdatEventDict.empty());
    EXPECT_FALSE(log.Contains("channelID is"));

    log.Clear();
    // Here the thinkingdat map is filled, so the Adjust list comes after it and before the channel
    // line. The adjustKey is what makes the list count at all; the third load drops the key and
    // the same odd list passes.
    config = Load(R"({"adjustKey": "k", "adjustTrackEvent": ["a", "b", "c"]})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "adjust事件配置有误!"));
    EXPECT_FALSE(config->thinkingdatEventDict.empty()) << "steps before it ran";
    EXPECT_FALSE(log.Contains("channelID is"));

    log.Clear();
    config = Load(R"({"adjustTrackEvent": ["a", "b", "c"]})");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "adjust")) << "no Adjust, no check";
    EXPECT_TRUE(log.Contains("channelID is"));
}

TEST_F(AppConfigTest, ThinkingdatEventInTheResourceEndsTheApp) {
    int quits = 0;
    // Counts quit requests in place of the real quit. The handler refers to a local variable, and
    // the fixture's destructor removes it once the test body has ended.
    AppConfig::SetQuitHandler([&] { ++quits; });
    AppConfig* config = Load(R"({"thinkingdatEvent": ["a", "b"]})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "移除thinkingdatEvent配置"));
}

TEST_F(AppConfigTest, TheFirstChannelSeenStaysOnTheDevice) {
    // By the time the channel has been read, "file" is stored in PlayerPrefs, and that entry
    // decides the loads that follow.
    AppConfig* config = Load(R"({"channelID": "file"})");
    EXPECT_EQ(config->GetChannelID(), "file");
    EXPECT_EQ(engine::PlayerPrefs::GetString(AppConfig::kChannelKey), "file");

    // The manifest's KZChannelID overrides the channelID field from the JSON, but GetChannelID
    // still answers with the stored value, so the two differ from here on.
    UseHostSettings(R"({"metaData": {"KZChannelID": "manifest"}})", "{}");
    config = Load(R"({"channelID": "file"})");
    EXPECT_EQ(config->GetChannelID(), "file") << "stored first channel wins";
    EXPECT_EQ(config->channelID, "manifest");

    // With the stored entry gone, the next load settles on the manifest's channel.
    engine::PlayerPrefs::DeleteAll();
    config = Load(R"({"channelID": "file"})");
    EXPECT_EQ(config->GetChannelID(), "manifest") << "a fresh device takes the manifest's";
}

TEST_F(AppConfigTest, LocalisedSettingsFollowTheSystemLanguage) {
    const char* json = R"({"localizedConfigs": [
        {"lang": "en", "configURL": "en-url"}, {"lang": "cn", "configURL": "cn-url"}]})";
    AppConfig* config = Load(json);
    struct Case {
        const char* locale;
        const char* lang;
        const char* url;
    };
    // The config is loaded once and only the host language changes, so lang() and the lookup must
    // follow the language at the time of the call. Chinese locales of any region listed here give
    // "cn", the others "en".
    for (const Case& c : std::vector<Case>{{"zh_CN", "cn", "cn-url"},
                                           {"zh_TW", "cn", "cn-url"},
                                           {"zh", "cn", "cn-url"},
                                           {"ja_JP", "en", "en-url"},
                                           {"ar_SA", "en", "en-url"}}) {
        DesktopHost::SetLanguage(c.locale);
        EXPECT_EQ(config->lang(), c.lang) << c.locale;
        EXPECT_EQ(config->GetLocalizedConfig()->configURL, c.url) << c.locale;
    }
    config = Load(R"({"localizedConfigs": [{"lang": "en", "configURL": "only"}]})");
    // This locale asks for "cn", which the list does not have, so its first entry is used.
    DesktopHost::SetLanguage("zh_HK");
    EXPECT_EQ(config->GetLocalizedConfig()->configURL, "only") << "falls back to the first";
}

TEST_F(AppConfigTest, LogSwitchFollowsDebugOrTheManifest) {
    Load("{}");
    EXPECT_FALSE(engine::Debug::IsLogEnabled()) << "no KZShow, no debug";
    // The load above switched logging off. Starting from on again, the next check shows that a
    // KZShow of "1" does not switch it off.
    engine::Debug::SetLogEnabled(true);

    UseHostSettings(R"({"metaData": {"KZShow": "1"}})", "{}");
    Load("{}");
    EXPECT_TRUE(engine::Debug::IsLogEnabled());

    UseHostSettings(R"({"metaData": {"KZShow": ""}})", "{}");
    Load("{}");
    EXPECT_FALSE(engine::Debug::IsLogEnabled()) << "present but empty is off";
    engine::Debug::SetLogEnabled(true);

    // The manifest still has the empty KZShow, so debug alone keeps logging on here.
    AppConfig* config = Load(R"({"debug": true})");
    EXPECT_TRUE(engine::Debug::IsLogEnabled());
    EXPECT_TRUE(config->IsShowLog());
    const auto toasts = DesktopHost::Toasts();
    // The earlier loads ran without debug and raised no toast, so the single one belongs to the
    // last load.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Debug模式");
    EXPECT_EQ(toasts[0].type, 1);
    EXPECT_EQ(toasts[0].kind, HostToast::Kind::Tip);
}

TEST_F(AppConfigTest, EnvironmentOverridesKeysAndAddresses) {
    ::setenv("NUMBER_APPCONFIG_kozuMd5Key", "00112233445566778899aabbccddeeff", 1);
    ::setenv("NUMBER_APPCONFIG_configURL", "http://127.0.0.1:9/config/{0}?t={1}", 1);
    ::setenv("NUMBER_APPCONFIG_channelID", "ignored", 1);  // not a secret or address
    // The variables are read during the load and removed straight after it, ahead of the first
    // ASSERT: a failed ASSERT leaves the test at once and would otherwise let them leak into later
    // tests.
    AppConfig* config = Load(R"({"kozuMd5Key": "file", "channelID": "file",
        "localizedConfigs": [{"lang": "cn", "configURL": "a"}, {"lang": "en", "configURL": "b"}]})");
    ::unsetenv("NUMBER_APPCONFIG_kozuMd5Key");
    ::unsetenv("NUMBER_APPCONFIG_configURL");
    ::unsetenv("NUMBER_APPCONFIG_channelID");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->kozuMd5Key, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(config->channelID, "file");
    // One configURL variable replaces the address of every language entry, so both "a" and "b" are
    // gone.
    for (const auto& localized : config->localizedConfigs)
        EXPECT_EQ(localized.configURL, "http://127.0.0.1:9/config/{0}?t={1}");
}

TEST_F(AppConfigTest, NetSignAppendsTheSigningKey) {
    using KozuGames::Utils::GameUtils;
    Load(R"({"kozuMd5Key": "0123456789abcdef0123456789abcdef"})");
    // The signed text is number, body, time and key joined without separators: "42", "body",
    // "1700000000000", then the key.
    EXPECT_EQ(GameUtils::GetNetSign(42, "body", 1700000000000),
              GameUtils::MD5Encrypt("42body17000000000000123456789abcdef0123456789abcdef"));
    // The valid instance has to be dropped, or its key would still be used. The broken text then
    // leaves no instance, and only "1", "x" and "2" are hashed.
    AppConfig::ResetInstance();
    engine::Resources::RegisterText(AppConfig::kResource, "{broken");
    EXPECT_EQ(GameUtils::GetNetSign(1, "x", 2), GameUtils::MD5Encrypt("1x2"))
        << "no settings: no key";
}

}  // namespace
}  // namespace BuildTools
