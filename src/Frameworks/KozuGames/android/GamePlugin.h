// The game's static facade over the Android host: each call makes a bridge handle to a
// host class (Java name) or to the host activity, calls one method and converts the
// result. Identifier reads (OAID, Android ID, IMEI, user agent, location, language, OS
// version, country, manifest meta-data) catch every failure, log it at error level and
// return the empty text (GetOSVersion: SystemInfo::operatingSystem()). The action calls
// (ShowTips, showToast, Dp2Px, ...) let an AndroidJavaException reach the caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Frameworks/KozuGames/android/AndroidJavaObject.h"

namespace KozuGames::android {

class GamePlugin {
  public:
    GamePlugin() = delete;

    static constexpr const char* kGamePluginClass = "cn.kozu.plugin.GamePlugin";
    static constexpr const char* kWebViewPluginClass = "cn.kozu.game.android.WebViewPlugin";
    static constexpr const char* kSettingsSecureClass = "android.provider.Settings$Secure";
    static constexpr const char* kContextClass = "android.content.Context";

    static std::string GetOAID();
    static std::string GetAndroidID();
    static std::string GetIMEI();
    static std::string GetUserAgent();
    static std::string GetLongitudeAndLatitude();
    static std::string GetLanguage();
    static std::string GetOSVersion();
    static std::string GetCountry();
    static std::string getAndroidMetaData(std::string_view key);

    // Shown only when `isDebug` or the native-tips switch (below) says so.
    static void ShowTips(const std::string& text, int type = 0, bool isDebug = false);
    // Whether the remote configuration is present and allows native tips. The
    // configuration loader sets it; until then tips need `isDebug`.
    static void SetNativeTipsSwitch(std::function<bool()> shouldOpenNativeTips);

    static int Dp2Px(int dp);
    static int Px2Dp(int px);
    static void showToast(const std::string& text);
    static void hideToast();
    static void requestPremissionsSelf(const std::vector<std::string>& premissions, int code);
    static void checkPremission();
    static void showCommentPrompt();
    static void openWebView(const std::string& url, const std::string& title);

    static AndroidJavaObject getApplicationContext();
    static AndroidJavaObject getApplicationActivity();

    // Answers without a host call on Android.
    static std::string GetIdfv() { return {}; }
    static std::string GetSystemCopy();
    static int screenBoundsWidth();
    static int screenBoundsHeight();
    static void AVAudioSession(bool /*active*/) {}

    // "AndroidJavaException: <message>": how a caught failure reads after a log prefix.
    static std::string DescribeError(const std::exception& error);

  private:
    static AndroidJavaObject GamePluginInstance();
};

}  // namespace KozuGames::android
