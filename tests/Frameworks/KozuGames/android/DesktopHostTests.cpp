#include "Frameworks/KozuGames/android/DesktopHost.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "../../BridgeFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/android/AndroidJavaException.h"
#include "Frameworks/KozuGames/android/AndroidJavaProxy.h"
#include "Frameworks/KozuGames/android/HostMessageReceiver.h"

namespace KozuGames::android {
namespace {

class DesktopHostTest : public frameworks::testing::BridgeFixture {};

class ReferrerTarget : public engine::MonoBehaviour, public HostMessageReceiver {
  public:
    ReferrerTarget() {
        // The text registered here has to equal the method name handed to CheckApkSource, since
        // that string is how the reply finds this handler.
        RegisterMessage("AndroidCallBack", [this](const std::string& text) { referrer = text; });
    }
    // Starts as a word the host does not send here, so "not delivered yet" can be told from an
    // empty referrer.
    std::string referrer = "none";
};

TEST_F(DesktopHostTest, CheckApkSourceDeliversTheReferrerSettingLater) {
    UseHostSettings(R"({"package": "cn.test"})", R"({"installReferrer": "utm_source=test"})");
    Thread::MainThreadDispatcher::Instance();
    // The object name is the other half of the reply address: it must match the first argument of
    // CheckApkSource.
    auto* target =
        engine::GameObject::Create("GoogleInstallPlugin")->AddComponent<ReferrerTarget>();
    AndroidJavaClass(DesktopHost::kGoogleInstallPlugin)
        .CallStatic<AndroidJavaObject>("getInstance")
        .Call("CheckApkSource", "GoogleInstallPlugin", "AndroidCallBack");
    // The call itself must not run the handler; the reply waits for the next frame.
    EXPECT_EQ(target->referrer, "none");
    Frames(1);
    EXPECT_EQ(target->referrer, "utm_source=test");

    ::setenv(DesktopHostSettings::kReferrerEnvironment, "utm_source=env", 1);
    // Reload has to run while the variable is set. The loaded value then outlives unsetenv, which
    // is why the second request still answers "utm_source=env" and no longer the JSON value.
    DesktopHostSettings::Reload();
    ::unsetenv(DesktopHostSettings::kReferrerEnvironment);
    AndroidJavaClass(DesktopHost::kGoogleInstallPlugin)
        .CallStatic<AndroidJavaObject>("getInstance")
        .Call("CheckApkSource", "GoogleInstallPlugin", "AndroidCallBack");
    Frames(1);
    EXPECT_EQ(target->referrer, "utm_source=env");
}

class StateListener : public AndroidJavaProxy {
  public:
    // The name is the Java interface the proxy claims to implement. The default is the one
    // setStateListener accepts; another name builds a listener it must refuse.
    explicit StateListener(const char* name = DesktopHost::kStateListener)
        : AndroidJavaProxy(name) {
        // The handler captures this, so it counts on the very object it was registered in. The
        // empty JavaValue serves as the result of a Java method that returns nothing.
        RegisterMethod("onForeground", [this](const JavaArgs&) {
            ++foregrounds;
            return JavaValue();
        });
    }
    int foregrounds = 0;
};

TEST_F(DesktopHostTest, TheStateListenerHearsEachReturnToTheForeground) {
    auto listener = std::make_shared<StateListener>();
    AndroidJavaClass(DesktopHost::kApplication).CallStatic("setStateListener", listener);
    EXPECT_TRUE(DesktopHost::HasStateListener());
    Frames(1);
    scene.BroadcastApplicationFocus(true);
    EXPECT_EQ(listener->foregrounds, 0) << "focus without a loss first is no return";
    // A full trip to the background gives two signs of return, the end of the pause and the
    // regained focus, yet counts once: 0 becomes 1. A focus loss and gain without a pause counts
    // too, making 2.
    scene.BroadcastApplicationFocus(false);
    scene.BroadcastApplicationPause(true);
    scene.BroadcastApplicationPause(false);
    scene.BroadcastApplicationFocus(true);
    EXPECT_EQ(listener->foregrounds, 1);
    scene.BroadcastApplicationFocus(false);
    scene.BroadcastApplicationFocus(true);
    EXPECT_EQ(listener->foregrounds, 2);

    // A proxy with a different interface name is rejected by an exception at the call, not
    // silently ignored.
    auto wrong = std::make_shared<StateListener>("cn.test.Other");
    EXPECT_THROW(AndroidJavaClass(DesktopHost::kApplication).CallStatic("setStateListener", wrong),
                 AndroidJavaException);
}

TEST_F(DesktopHostTest, AnalyticsPluginsRecordCallsAndKeepKeysOutOfTheLog) {
    AndroidJavaObject activity =
        AndroidJavaClass(AndroidHost::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
    AndroidJavaClass(DesktopHost::kThinkingDataPlugin)
        .CallStatic("init", activity, "secret-app-key", "https://td.example/collect", "code@id");
    AndroidJavaClass(DesktopHost::kThinkingDataPlugin).CallStatic("track", "APP_Open", "{}");
    AndroidJavaClass(DesktopHost::kUmengPlugin).CallStatic("init", activity, "gp", "umeng-key");
    AndroidJavaClass(DesktopHost::kFirebasePlugin).CallStatic("init", activity);
    AndroidJavaClass(DesktopHost::kFirebasePlugin).CallStatic("logEvent", "level", R"({"n":"1"})");
    AndroidJavaClass(DesktopHost::kFirebasePlugin).CallStatic("setUserProperty", "B", "UserABTag");

    // Records keep call order and raw arguments: index 0 is the ThinkingData init with its key
    // unmasked, and index 5 is setUserProperty. Fetching currentActivity adds no record, so the
    // total stays at six.
    const auto calls = DesktopHost::RecordedCalls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].arguments[1], "secret-app-key");
    EXPECT_EQ(calls[5].arguments, (std::vector<std::string>{"B", "UserABTag"}));
    // In the log the key and the address each become <setting>, while the activity's class name
    // and the last argument stay readable.
    EXPECT_TRUE(log.Contains("cn.kozu.plugin.ThinkingDataPlugin.init(" +
                             std::string(DesktopHost::kActivity) +
                             ", <setting>, <setting>, code@id)"));
    EXPECT_TRUE(log.Contains("cn.kozu.plugin.UmengPlugin.init("));
    // Goes through every captured line, so a key printed by some message other than the init line
    // would also fail the test.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("secret-app-key"), std::string::npos);
        EXPECT_EQ(line.text.find("td.example"), std::string::npos);
        EXPECT_EQ(line.text.find("umeng-key"), std::string::npos);
    }
}

TEST_F(DesktopHostTest, AdParametersPluginAnswersItsSetting) {
    // The setting is a JSON string that itself holds JSON. Parsing removes one level of escaping,
    // so the plugin answers {"ah":"1"} as plain text.
    UseHostSettings("{}", R"({"adParameters": "{\"ah\":\"1\"}"})");
    AndroidJavaObject plugin =
        AndroidJavaClass(DesktopHost::kAHPlugin).CallStatic<AndroidJavaObject>("getInstance");
    plugin.Call("init");
    EXPECT_EQ(plugin.Call<std::string>("getAHParams"), R"({"ah":"1"})");
}

TEST_F(DesktopHostTest, BrokenSettingsLogAndKeepTheDefaults) {
    const DesktopHostSettings defaults;
    struct Case {
        const char* manifest;
        const char* host;
    };
    // The pairs cover text that is not JSON, values of the wrong type, and a nested object as a
    // metadata value. The host text is each time valid JSON but not an object.
    for (const Case& c : std::vector<Case>{{"{not json", "[1,2]"},
                                           {R"({"package": 5, "metaData": [1]})", "7"},
                                           {R"({"metaData": {"KZShow": {"a": 1}}})", "null"}}) {
        SCOPED_TRACE(c.manifest);
        // Cleared before the settings are loaded, so the error found below belongs to this case
        // and not to the one before.
        log.Clear();
        UseHostSettings(c.manifest, c.host);
        const DesktopHostSettings settings = DesktopHostSettings::Current();
        EXPECT_EQ(settings.packageName, defaults.packageName);
        EXPECT_TRUE(settings.metaData.empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DesktopHost settings:"));
    }
    std::string errors;
    // Parse hands its problems back through the string. Metadata values that are not strings are
    // turned into text: true becomes "true" and 2.5 becomes "2.5".
    auto parsed = DesktopHostSettings::Parse(
        R"({"package": "p", "versionName": "2.0", "metaData": {"a": true, "b": 2.5}})",
        R"({"oaid": "o-1", "storeUrl": "https://s"})", &errors);
    EXPECT_TRUE(errors.empty()) << errors;
    EXPECT_EQ(parsed.packageName, "p");
    EXPECT_EQ(parsed.metaData.at("a"), "true");
    EXPECT_EQ(parsed.metaData.at("b"), "2.5");
    EXPECT_EQ(parsed.oaid, "o-1");
}

TEST_F(DesktopHostTest, ShippedSettingsDescribeTheDesktopBuild) {
    // No UseHostSettings call comes first, so this reads the settings the fixture starts with.
    const DesktopHostSettings settings = DesktopHostSettings::Current();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "DesktopHost settings"));
    EXPECT_EQ(settings.packageName, SystemInfo::applicationIdentifier());
    EXPECT_FALSE(settings.metaData.at("KZChannelID").empty());
    EXPECT_TRUE(WebOpener::IsWebUrl(settings.storeUrl));
    EXPECT_FALSE(settings.installReferrer.empty());
}

TEST_F(DesktopHostTest, TheToastListKeepsTheLatestOnes) {
    AndroidJavaObject plugin =
        AndroidJavaClass(DesktopHost::kGamePlugin).CallStatic<AndroidJavaObject>("getInstance");
    // Five more than the limit are queued, so "tip 0" to "tip 4" drop out and "tip 5" becomes the
    // oldest one kept.
    for (size_t i = 0; i < DesktopHost::kMaxToasts + 5; ++i)
        plugin.Call("ShowTips", "tip " + std::to_string(i), 0);
    const auto toasts = DesktopHost::Toasts();
    ASSERT_EQ(toasts.size(), DesktopHost::kMaxToasts);
    EXPECT_EQ(toasts.front().text, "tip 5");
}

}  // namespace
}  // namespace KozuGames::android
