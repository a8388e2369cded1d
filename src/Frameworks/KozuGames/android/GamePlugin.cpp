/*
 * Forwards the game's calls through the Java bridge to host classes, fetching the plugin instance
 * or the current activity anew for each call instead of caching a handle. Identifier reads do
 * their bridge work inside a try block, so a failure at any step of the chain ends as a log entry
 * and an empty text, apart from the OS version with its own fallback. The only state kept is the
 * native-tips switch, guarded by a mutex; clipboard text and screen size come from SystemInfo and
 * the engine.
 */
#include "Frameworks/KozuGames/android/GamePlugin.h"

#include <mutex>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Screen.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/android/AndroidJavaException.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"

namespace KozuGames::android {

namespace {

std::mutex& TipsLock() {
    static std::mutex lock;
    return lock;
}

std::function<bool()>& TipsSwitch() {
    static std::function<bool()> shouldOpen;
    return shouldOpen;
}

// Reads one text from the GamePlugin instance; failures log `errorPrefix` + the error.
std::string ReadPluginText(const char* method, const char* successPrefix, const char* errorPrefix,
                           bool* failed = nullptr) {
    try {
        std::string value = AndroidJavaClass(GamePlugin::kGamePluginClass)
                                .CallStatic<AndroidJavaObject>("getInstance")
                                .Call<std::string>(method);
        engine::Debug::Log(successPrefix + value);
        return value;
    } catch (const std::exception& error) {
        engine::Debug::LogError(errorPrefix + GamePlugin::DescribeError(error));
        // Set only on failure and not cleared on success, so the caller must start it at false.
        if (failed)
            *failed = true;
        return {};
    }
}

AndroidJavaObject Activity() {
    return AndroidJavaClass(AndroidHost::kPlayerClass)
        .GetStatic<AndroidJavaObject>("currentActivity");
}

}  // namespace

std::string GamePlugin::DescribeError(const std::exception& error) {
    // The cast looks at the run-time type, so callers can catch by std::exception reference and
    // still have bridge failures labelled apart from others.
    if (dynamic_cast<const AndroidJavaException*>(&error))
        return std::string("AndroidJavaException: ") + error.what();
    return std::string("Exception: ") + error.what();
}

AndroidJavaObject GamePlugin::GamePluginInstance() {
    return AndroidJavaClass(kGamePluginClass).CallStatic<AndroidJavaObject>("getInstance");
}

std::string GamePlugin::GetOAID() {
    try {
        std::string oaid = Activity().Call<std::string>("GetOAID");
        engine::Debug::Log("oaid====" + oaid);
        return oaid;
    } catch (const std::exception& error) {
        engine::Debug::LogError("GetOAID Error" + DescribeError(error));
        return {};
    }
}

std::string GamePlugin::GetAndroidID() {
    try {
        // Settings.Secure reads through a ContentResolver, so the activity must supply one before
        // the static getString call can ask for android_id.
        AndroidJavaObject resolver = Activity().Call<AndroidJavaObject>("getContentResolver");
        std::string id = AndroidJavaClass(kSettingsSecureClass)
                             .CallStatic<std::string>("getString", resolver, "android_id");
        engine::Debug::Log("AndroidID====" + id);
        return id;
    } catch (const std::exception& error) {
        engine::Debug::LogError("GetAndroidID Error" + DescribeError(error));
        return {};
    }
}

std::string GamePlugin::GetIMEI() {
    try {
        // The service name is read from the host's Context class; with it the application context
        // gives the telephony object, which is then asked for the ID. A failure in any of these
        // steps lands in the same catch.
        const std::string service =
            AndroidJavaClass(kContextClass).GetStatic<std::string>("TELEPHONY_SERVICE");
        AndroidJavaObject telephony =
            getApplicationContext().Call<AndroidJavaObject>("getSystemService", service);
        std::string imei = telephony.Call<std::string>("getDeviceId");
        engine::Debug::Log("IMEI====" + imei);
        return imei;
    } catch (const std::exception& error) {
        engine::Debug::LogError("GetIMEI Error" + DescribeError(error));
        return {};
    }
}

std::string GamePlugin::GetUserAgent() {
    return ReadPluginText("GetUserAgent", "GetUserAgent===", "GetUserAgent Error");
}

std::string GamePlugin::GetLongitudeAndLatitude() {
    return ReadPluginText("GetLongitudeAndLatitude",
                          "GetLongitudeAndLatitude===", "GetLongitudeAndLatitude Error");
}

std::string GamePlugin::GetLanguage() {
    return ReadPluginText("GetLanguage", "language===", "GetLanguage Error");
}

std::string GamePlugin::GetOSVersion() {
    // The flag separates a failed read from a host that answered with an empty text: only the
    // failure falls back to SystemInfo::operatingSystem(), while an empty answer is returned as it
    // is.
    bool failed = false;
    std::string version =
        ReadPluginText("GetOSVersion", "OSVersion===", "GetOSVersion Error", &failed);
    return failed ? SystemInfo::operatingSystem() : version;
}

std::string GamePlugin::GetCountry() {
    return ReadPluginText("GetCountry", "Country===", "GetCountry Error");
}

std::string GamePlugin::getAndroidMetaData(std::string_view key) {
    // This is a static method of the plugin class, so getInstance is not needed. A successful read
    // is not logged, unlike the other identifier reads.
    try {
        return AndroidJavaClass(kGamePluginClass)
            .CallStatic<std::string>("getAndroidMetaData", std::string(key));
    } catch (const std::exception& error) {
        engine::Debug::LogError("getAndroidMetaData Error" + DescribeError(error));
        return {};
    }
}

void GamePlugin::SetNativeTipsSwitch(std::function<bool()> shouldOpenNativeTips) {
    std::lock_guard lock(TipsLock());
    TipsSwitch() = std::move(shouldOpenNativeTips);
}

void GamePlugin::ShowTips(const std::string& text, int type, bool isDebug) {
    // Debug tips skip the switch altogether; for others an unset switch counts as no.
    if (!isDebug) {
        std::function<bool()> shouldOpen;
        {
            // Copy the switch under the lock and call it after release: the mutex is not
            // recursive, so a switch that called SetNativeTipsSwitch() with the lock held would
            // deadlock.
            std::lock_guard lock(TipsLock());
            shouldOpen = TipsSwitch();
        }
        if (!shouldOpen || !shouldOpen())
            return;
    }
    GamePluginInstance().Call("ShowTips", text, type);
}

int GamePlugin::Dp2Px(int dp) {
    return GamePluginInstance().Call<int>("Dp2Px", dp);
}

int GamePlugin::Px2Dp(int px) {
    return GamePluginInstance().Call<int>("Px2Dp", px);
}

void GamePlugin::showToast(const std::string& text) {
    GamePluginInstance().Call("showToast", text, Activity());
}

void GamePlugin::hideToast() {
    GamePluginInstance().Call("hideToast");
}

void GamePlugin::requestPremissionsSelf(const std::vector<std::string>& premissions, int code) {
    // Host methods are found by name, so the spelling in the string has to match the one the host
    // registers.
    GamePluginInstance().Call("requestPremissionsSelf", Activity(), premissions, code);
}

void GamePlugin::checkPremission() {
    Activity().Call("checkPremission");
}

void GamePlugin::showCommentPrompt() {
    AndroidJavaClass(kWebViewPluginClass)
        .CallStatic<AndroidJavaObject>("getInstance")
        .Call("ShowComment");
}

void GamePlugin::openWebView(const std::string& url, const std::string& title) {
    AndroidJavaClass(kWebViewPluginClass)
        .CallStatic<AndroidJavaObject>("getInstance")
        .Call("openWebView", url, title);
}

AndroidJavaObject GamePlugin::getApplicationContext() {
    return Activity().Call<AndroidJavaObject>("getApplicationContext");
}

AndroidJavaObject GamePlugin::getApplicationActivity() {
    return Activity();
}

std::string GamePlugin::GetSystemCopy() {
    return SystemInfo::clipboardText();
}

int GamePlugin::screenBoundsWidth() {
    return engine::Screen::width();
}

int GamePlugin::screenBoundsHeight() {
    return engine::Screen::height();
}

}  // namespace KozuGames::android
