/*
 * Checks the static GamePlugin wrappers, and two DeviceUtils reads, against the desktop host. One
 * table of identifier reads feeds both a success test and a failure test; failures are produced by
 * removing a class or method from AndroidHost. Two error styles must stay apart: the identifier
 * and metadata reads log the Java exception and return a fallback, while action calls such as
 * Dp2Px and showToast let AndroidJavaException reach the caller.
 */
#include "Frameworks/KozuGames/android/GamePlugin.h"

#include <gtest/gtest.h>

#include <functional>

#include "../../BridgeFixture.h"
#include "Engine/Core/Screen.h"
#include "Frameworks/KozuGames/Utils/DeviceUtils.h"
#include "Frameworks/KozuGames/android/AndroidJavaException.h"

namespace KozuGames::android {
namespace {

class GamePluginTest : public frameworks::testing::BridgeFixture {};

// One row describes a read, its expected answer, and how to break it. Expected values are
// functions, so they are evaluated when the test runs, after it has set things such as the
// language.
struct IdentifierRead {
    const char* name;
    std::function<std::string()> read;
    std::function<std::string()> hostAnswer;  // what the desktop host says
    // Joined directly to the value, so the OAID line must read "oaid====" followed by the id with
    // nothing between.
    const char* successLog;
    // The class the read depends on, which is not always the plugin: OAID goes through the
    // activity and AndroidID through the secure settings class.
    const char* removedClass;
    const char* removedMethod;
    // The exception text follows without a separator, as in "GetOAID ErrorAndroidJavaException:
    // java.lang.".
    const char* errorLog;
    std::function<std::string()> fallback;
};

std::vector<IdentifierRead> IdentifierReads() {
    // Serves as fallback and, for IMEI and Location, also as the normal answer. For those two only
    // the log tells success from failure. OSVersion is the one row with another fallback: it
    // normally gives the kernel release, but the whole operating system text when the call fails.
    const auto empty = [] { return std::string(); };
    return {
        {"OAID", &GamePlugin::GetOAID, &DesktopHost::Oaid, "oaid====", DesktopHost::kActivity,
         "GetOAID", "GetOAID Error", empty},
        {"AndroidID", &GamePlugin::GetAndroidID, &DesktopHost::AndroidId,
         "AndroidID====", DesktopHost::kSettingsSecure, "getString", "GetAndroidID Error", empty},
        {"IMEI", &GamePlugin::GetIMEI, empty, "IMEI====", DesktopHost::kTelephonyManager,
         "getDeviceId", "GetIMEI Error", empty},
        {"UserAgent", &GamePlugin::GetUserAgent, &DesktopHost::UserAgent,
         "GetUserAgent===", DesktopHost::kGamePlugin, "GetUserAgent", "GetUserAgent Error", empty},
        {"Location", &GamePlugin::GetLongitudeAndLatitude, empty,
         "GetLongitudeAndLatitude===", DesktopHost::kGamePlugin, "GetLongitudeAndLatitude",
         "GetLongitudeAndLatitude Error", empty},
        {"Language", &GamePlugin::GetLanguage, &DesktopHost::Language,
         "language===", DesktopHost::kGamePlugin, "GetLanguage", "GetLanguage Error", empty},
        {"OSVersion", &GamePlugin::GetOSVersion, &DesktopHost::OSVersion,
         "OSVersion===", DesktopHost::kGamePlugin, "GetOSVersion", "GetOSVersion Error",
         &SystemInfo::operatingSystem},
        {"Country", &GamePlugin::GetCountry, &DesktopHost::Country,
         "Country===", DesktopHost::kGamePlugin, "GetCountry", "GetCountry Error", empty},
    };
}

TEST_F(GamePluginTest, IdentifierReadsReachTheDesktopHostAndLogTheirValue) {
    // Language and country both derive from this one value: "pt_BR" gives the language text as it
    // is and "BR" as the country.
    DesktopHost::SetLanguage("pt_BR");
    for (const IdentifierRead& read : IdentifierReads()) {
        SCOPED_TRACE(read.name);
        log.Clear();
        const std::string value = read.read();
        EXPECT_EQ(value, read.hostAnswer());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Log, std::string(read.successLog) + value));
        // An empty search text matches any message, so this demands that no Error line was logged
        // at all.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    }
    EXPECT_EQ(GamePlugin::GetLanguage(), "pt_BR");
    EXPECT_EQ(GamePlugin::GetCountry(), "BR");
    EXPECT_EQ(GamePlugin::GetAndroidID().size(), 16u);
    EXPECT_EQ(GamePlugin::GetOSVersion(), SystemInfo::osRelease());
}

TEST_F(GamePluginTest, AMissingMethodOrClassMakesIdentifierReadsLogAndFallBack) {
    // Both ways of breaking a read must end alike, since the missing method and the missing class
    // each raise an exception whose name starts with java.lang.
    for (bool wholeClass : {false, true}) {
        for (const IdentifierRead& read : IdentifierReads()) {
            SCOPED_TRACE(std::string(read.name) + (wholeClass ? " class" : " method"));
            // Five rows share the GamePlugin class, so without restoring it the second of them
            // could not remove it again and the ASSERT would fail.
            AndroidHost::RestoreDefaults();
            if (wholeClass)
                ASSERT_TRUE(AndroidHost::RemoveClass(read.removedClass));
            else
                ASSERT_TRUE(AndroidHost::RemoveMethod(read.removedClass, read.removedMethod));
            log.Clear();
            EXPECT_EQ(read.read(), read.fallback());
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Error,
                             std::string(read.errorLog) + "AndroidJavaException: java.lang."));
        }
    }
    // Brings back what the last row removed, leaving the player class as the only thing absent for
    // the OAID read.
    AndroidHost::RestoreDefaults();
    AndroidHost::RemoveClass(AndroidHost::kPlayerClass);  // no activity at all
    EXPECT_EQ(GamePlugin::GetOAID(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ClassNotFoundException: " + std::string(AndroidHost::kPlayerClass)));
}

TEST_F(GamePluginTest, ManifestMetaDataComesFromTheSettingsFile) {
    // The number 1 is read back as the text "1". An absent key gives an empty string, the same
    // result as a failed call, but only the failure is checked for a logged error.
    UseHostSettings(R"({"package": "cn.test", "metaData": {"KZChannelID": "gp", "KZShow": 1}})",
                    "");
    EXPECT_EQ(GamePlugin::getAndroidMetaData("KZChannelID"), "gp");
    EXPECT_EQ(GamePlugin::getAndroidMetaData("KZShow"), "1");
    EXPECT_EQ(GamePlugin::getAndroidMetaData("absent"), "");
    AndroidHost::RemoveMethod(DesktopHost::kGamePlugin, "getAndroidMetaData");
    EXPECT_EQ(GamePlugin::getAndroidMetaData("KZChannelID"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "getAndroidMetaData Error"));
}

TEST_F(GamePluginTest, TipsNeedDebugOrTheRemoteSwitchAndToastsAreQueued) {
    std::vector<HostToast> presented;
    // The lambda refers to the local vector, so this presenter is usable only while the test body
    // runs.
    DesktopHost::SetToastPresenter([&](const HostToast& toast) { presented.push_back(toast); });
    Frames(3);
    GamePlugin::ShowTips("hidden", 2);  // no remote configuration yet
    GamePlugin::ShowTips("debug tip", 1, true);
    bool remoteAllows = false;
    // The switch is asked on each ShowTips call and not stored as a value: flipping remoteAllows
    // is enough to let the next tip through, without registering again.
    GamePlugin::SetNativeTipsSwitch([&] { return remoteAllows; });
    GamePlugin::ShowTips("still hidden", 2);
    remoteAllows = true;
    GamePlugin::ShowTips("remote tip", 3);
    GamePlugin::showToast("toast text");

    const std::vector<HostToast> toasts = DesktopHost::Toasts();
    // Of five requests three are queued. The debug tip passes through its flag, the remote tip
    // through the switch, and showToast needs neither.
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(toasts[0].text, "debug tip");
    EXPECT_EQ(toasts[0].kind, HostToast::Kind::Tip);
    EXPECT_EQ(toasts[0].type, 1);
    EXPECT_EQ(toasts[1].text, "remote tip");
    EXPECT_EQ(toasts[1].type, 3);
    EXPECT_EQ(toasts[2].kind, HostToast::Kind::Toast);
    // Holds because no frame is stepped between showing the toast and this reading of the clock.
    EXPECT_DOUBLE_EQ(toasts[2].shownAtSeconds, engine::Time::realtimeSinceStartupAsDouble());
    EXPECT_EQ(presented.size(), 3u);
    EXPECT_TRUE(log.Contains("DesktopHost toast: toast text"));
    EXPECT_TRUE(log.Contains("DesktopHost tip(1): debug tip"));

    bool hidden = false;
    DesktopHost::SetToastHider([&] { hidden = true; });
    GamePlugin::hideToast();
    EXPECT_TRUE(hidden);
    // Hiding calls the hider but leaves the list alone, so all three are still there to take.
    // Taking them empties it.
    EXPECT_EQ(DesktopHost::TakeToasts().size(), 3u);
    EXPECT_TRUE(DesktopHost::Toasts().empty());
}

TEST_F(GamePluginTest, ActionCallsReachTheHostAndLetFailuresThrough) {
    // Density is dpi divided by 160. At 480, 100 dp give 300 px, and 301 px give 100.33, which
    // comes back as 100. At 160 the values pass unchanged.
    engine::Screen::SetDpi(480);  // density 3
    EXPECT_EQ(GamePlugin::Dp2Px(100), 300);
    EXPECT_EQ(GamePlugin::Px2Dp(301), 100);
    engine::Screen::SetDpi(160);
    EXPECT_EQ(GamePlugin::Dp2Px(7), 7);

    GamePlugin::requestPremissionsSelf({"android.permission.READ_PHONE_STATE"}, 7);
    GamePlugin::checkPremission();
    const auto calls = DesktopHost::RecordedCalls();
    // Only the two permission calls are recorded, not the conversions before them. The wrapper
    // puts the activity in front of the caller's arguments, and the request code 7 is stored as
    // text.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "requestPremissionsSelf");
    EXPECT_EQ(calls[0].arguments,
              (std::vector<std::string>{DesktopHost::kActivity,
                                        "android.permission.READ_PHONE_STATE", "7"}));
    EXPECT_EQ(calls[1].method, "checkPremission");

    EXPECT_EQ(GamePlugin::getApplicationActivity().className(), DesktopHost::kActivity);
    EXPECT_EQ(GamePlugin::getApplicationContext().className(), DesktopHost::kApplication);

    // The method goes first, while its class still exists; removing the class afterwards makes the
    // toast and tip calls fail as well.
    AndroidHost::RemoveMethod(DesktopHost::kGamePlugin, "Dp2Px");
    EXPECT_THROW(GamePlugin::Dp2Px(1), AndroidJavaException);
    AndroidHost::RemoveClass(DesktopHost::kGamePlugin);
    EXPECT_THROW(GamePlugin::showToast("x"), AndroidJavaException);
    EXPECT_THROW(GamePlugin::ShowTips("x", 1, true), AndroidJavaException);
}

TEST_F(GamePluginTest, DeviceIdfaIsTheAndroidIdAndLetsFailuresReachTheCaller) {
    EXPECT_EQ(Utils::DeviceUtils::getDeviceIdfa(), DesktopHost::AndroidId());
    EXPECT_EQ(Utils::DeviceUtils::getDeviceUDID(), SystemInfo::deviceUniqueIdentifier());
    log.Clear();
    AndroidHost::RemoveClass(DesktopHost::kSettingsSecure);
    // Reads the same id as GamePlugin::GetAndroidID but without its catch, log line and empty
    // fallback, so callers have to handle the exception themselves.
    EXPECT_THROW(Utils::DeviceUtils::getDeviceIdfa(), AndroidJavaException);
    EXPECT_TRUE(log.Lines().empty()) << "getDeviceIdfa logs nothing";
}

TEST_F(GamePluginTest, WebPagesAndTheRatingPromptGoThroughTheOpener) {
    GamePlugin::openWebView("https://example.com/privacy", "Privacy");
    GamePlugin::showCommentPrompt();
    GamePlugin::openWebView("javascript:alert(1)", "Bad");
    // Three requests lead to two launches, because the javascript address is refused before
    // anything starts. In each entry index 0 is the program and index 1 the address.
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/privacy"}));
    EXPECT_EQ(launched[1][1], DesktopHostSettings::Current().storeUrl);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WebOpener: refused"));
}

TEST_F(GamePluginTest, CallsWithoutAHostCall) {
    engine::Screen::SetSize(720, 1280);
    EXPECT_EQ(GamePlugin::screenBoundsWidth(), 720);
    EXPECT_EQ(GamePlugin::screenBoundsHeight(), 1280);
    // The screen size is static state, so 720 by 1280 is replaced before it can reach later tests.
    engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(GamePlugin::GetIdfv(), "");
    EXPECT_EQ(GamePlugin::GetSystemCopy(), "") << "no video subsystem in tests";
    // There is no result to compare; the call only has to return without throwing.
    GamePlugin::AVAudioSession(true);
}

}  // namespace
}  // namespace KozuGames::android
