// The Android host's plugin classes, answered from this desktop. DefaultClasses() is what
// the bridge registry (AndroidHost) holds by default; the answers:
//  - language: SystemInfo::localeText() ("zh_CN"; the app's --lang sets it through
//    SetLanguage), country: its region ("CN"), OS version: the kernel release (uname);
//  - Android ID: 16 hex digits derived from the machine id and the package name (stable
//    per machine and app, like Settings.Secure.ANDROID_ID); IMEI: null, as current Android
//    answers apps without the privileged permission and as a desktop without a modem
//    would; OAID: the "oaid" setting (empty by default: no advertising-id service);
//    location: the "longitudeAndLatitude" setting (empty: no location service);
//  - user agent: a desktop browser-style text naming the machine's architecture;
//  - manifest meta-data: the manifest settings (DesktopHostSettings);
//  - Dp2Px / Px2Dp: Android's rounding with density = Screen::dpi() / 160;
//  - toasts and tips: queued for the game's UI (Toasts(), a presenter callback) and logged;
//  - web pages and the rating prompt: WebOpener (http(s) only, no shell);
//  - permissions: every request is granted; analytics plugins (Firebase, ThinkingData,
//    Umeng): calls are recorded and logged without their keys or server addresses, and
//    ThinkingData's also reach its SDK stand-in (tracking/sdk/ThinkingDataStandIn);
//  - install referrer: CheckApkSource delivers the "installReferrer" setting to the named
//    object and method on the next dispatcher pass (as the referrer service answers later);
//  - application state: the listener given to MyApplication.setStateListener hears
//    onForeground() whenever the window gets focus back after losing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/android/HostClass.h"

namespace KozuGames::android {

struct HostToast {
    enum class Kind { Toast, Tip };
    Kind kind = Kind::Toast;
    std::string text;
    int type = 0;               // the tip type given by the game; 0 for toasts
    double shownAtSeconds = 0;  // engine real time when it was shown
};

// One call the desktop host recorded (analytics and permission plugins).
struct HostCall {
    std::string className;
    std::string method;
    std::vector<std::string> arguments;  // texts; objects as their class name
};

class DesktopHost {
  public:
    DesktopHost() = delete;

    static constexpr const char* kGamePlugin = "cn.kozu.plugin.GamePlugin";
    static constexpr const char* kWebViewPlugin = "cn.kozu.game.android.WebViewPlugin";
    static constexpr const char* kAHPlugin = "cn.kozu.kozulib.AHPlugin";
    static constexpr const char* kGoogleInstallPlugin = "cn.kozu.plugin.GoogleInstallPlugin";
    static constexpr const char* kFirebasePlugin = "cn.kozu.plugin.FirebasePlugin";
    static constexpr const char* kThinkingDataPlugin = "cn.kozu.plugin.ThinkingDataPlugin";
    static constexpr const char* kUmengPlugin = "cn.kozu.plugin.UmengPlugin";
    static constexpr const char* kApplication = "cn.kozu.game.android.MyApplication";
    static constexpr const char* kActivity = "cn.kozu.game.android.MainActivity";
    static constexpr const char* kSettingsSecure = "android.provider.Settings$Secure";
    static constexpr const char* kContext = "android.content.Context";
    static constexpr const char* kContentResolver = "android.content.ContentResolver";
    static constexpr const char* kTelephonyManager = "android.telephony.TelephonyManager";
    static constexpr const char* kStateListener = "cn.kozu.game.android.ApplicationStateListener";

    static std::vector<HostClass> DefaultClasses();

    // The host's answers (also what the registered classes return).
    static void SetLanguage(std::string localeText);  // the app's --lang
    static std::string Language();
    static std::string Country();
    static std::string OSVersion();
    static std::string UserAgent();
    static std::string AndroidId();
    static std::string Oaid();
    static int Dp2Px(int dp);
    static int Px2Dp(int px);

    // Toasts and tips shown so far (the latest 64), oldest first.
    static std::vector<HostToast> Toasts();
    // The shown ones, emptying the list: for a UI that draws each once.
    static std::vector<HostToast> TakeToasts();
    // Called on the calling thread for each toast or tip as it is shown, and on hideToast.
    static void SetToastPresenter(std::function<void(const HostToast&)> presenter);
    static void SetToastHider(std::function<void()> hider);

    static std::vector<HostCall> RecordedCalls();

    // Tells the registered state listener that the app came back to the foreground.
    static void NotifyForeground();
    static bool HasStateListener();

    // Forgets toasts, recorded calls, callbacks, the state listener and the language
    // override (tests).
    static void ResetState();

    static constexpr size_t kMaxToasts = 64;
    static constexpr size_t kMaxRecordedCalls = 256;
};

}  // namespace KozuGames::android
