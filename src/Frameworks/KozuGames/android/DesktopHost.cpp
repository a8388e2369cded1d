#include "Frameworks/KozuGames/android/DesktopHost.h"

#include <cmath>
#include <deque>
#include <mutex>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Frameworks/KozuGames/android/AndroidHost.h"
#include "Frameworks/KozuGames/android/AndroidJavaException.h"
#include "Frameworks/KozuGames/android/AndroidJavaProxy.h"
#include "Frameworks/KozuGames/android/DesktopHostLifecycle.h"
#include "Frameworks/KozuGames/android/DesktopHostSettings.h"
#include "Frameworks/KozuGames/android/SystemInfo.h"
#include "Frameworks/KozuGames/android/WebOpener.h"
#include "Frameworks/KozuGames/tracking/sdk/ThinkingDataStandIn.h"

namespace KozuGames::android {

namespace {

using K = JavaKind;

// Toasts and calls are bounded histories, oldest first. The callbacks and the listener may be
// empty, and their users test for that before calling. The object references are filled once at
// construction and not reassigned here, so a role keeps its identity for the life of the process,
// even across ResetState.
struct State {
    std::mutex lock;
    std::deque<HostToast> toasts;
    std::vector<HostCall> calls;
    std::function<void(const HostToast&)> presenter;
    std::function<void()> hider;
    JavaProxyRef stateListener;

    // One host object per role, as the Java side keeps its singletons.
    JavaObjectRef activity = std::make_shared<HostObject>(DesktopHost::kActivity);
    JavaObjectRef application = std::make_shared<HostObject>(DesktopHost::kApplication);
    JavaObjectRef contentResolver = std::make_shared<HostObject>(DesktopHost::kContentResolver);
    JavaObjectRef telephony = std::make_shared<HostObject>(DesktopHost::kTelephonyManager);
    JavaObjectRef gamePlugin = std::make_shared<HostObject>(DesktopHost::kGamePlugin);
    JavaObjectRef webViewPlugin = std::make_shared<HostObject>(DesktopHost::kWebViewPlugin);
    JavaObjectRef ahPlugin = std::make_shared<HostObject>(DesktopHost::kAHPlugin);
    JavaObjectRef installPlugin = std::make_shared<HostObject>(DesktopHost::kGoogleInstallPlugin);
};

// A function-local static is built on first use, and C++ makes that first use thread-safe, so host
// calls made during static initialization find it ready.
State& Shared() {
    static State state;
    return state;
}

// Picks a singleton by pointer to member, as in Object(&State::activity), and returns a copy of
// the reference. It takes the state lock itself, so calling it with that lock held would deadlock.
JavaObjectRef Object(JavaObjectRef State::*member) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    return state.*member;
}

// Turns a value into the text kept in the call history. An array is joined with commas, so {"a",
// "b"} becomes "a,b"; a kind not tested here, such as an object, yields its type name instead of
// its contents.
std::string Describe(const JavaValue& value) {
    if (value.kind() == K::String)
        return value.AsString();
    if (value.kind() == K::Int)
        return std::to_string(value.AsInt());
    if (value.kind() == K::Bool)
        return value.AsBool() ? "true" : "false";
    if (value.kind() == K::StringArray) {
        std::string joined;
        for (const std::string& item : value.AsStringArray())
            joined += (joined.empty() ? "" : ",") + item;
        return joined;
    }
    return value.TypeName();
}

// Records a call; `shown` selects the arguments that may reach the log (keys and server
// addresses never do).
void Record(const char* className, const char* method, const JavaArgs& args,
            std::vector<bool> shown) {
    // The history entry keeps the full arguments; masking applies to the log line alone.
    HostCall call{className, method, {}};
    std::string logged = std::string(className) + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        call.arguments.push_back(Describe(args[i]));
        // Positions past the end of `shown` count as visible, so an empty list logs every
        // argument. A method that takes a key must therefore list its mask explicitly.
        const bool show = i < shown.size() ? shown[i] : true;
        logged += (i ? ", " : "") + (show ? call.arguments.back() : std::string("<setting>"));
    }
    logged += ")";
    engine::Debug::Log("DesktopHost: " + logged);
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.calls.push_back(std::move(call));
    // One call is added at a time, so dropping a single oldest entry is enough to hold the limit.
    if (state.calls.size() > DesktopHost::kMaxRecordedCalls)
        state.calls.erase(state.calls.begin());
}

// Handles both kinds of message in the same steps: log, append to the history, then hand to the
// presenter if one is set. Without a presenter the toast is still kept and can be read through
// Toasts or TakeToasts.
void ShowToast(HostToast toast) {
    engine::Debug::Log(toast.kind == HostToast::Kind::Toast
                           ? "DesktopHost toast: " + toast.text
                           : "DesktopHost tip(" + std::to_string(toast.type) + "): " + toast.text);
    std::function<void(const HostToast&)> presenter;
    {
        State& state = Shared();
        std::lock_guard lock(state.lock);
        state.toasts.push_back(toast);
        while (state.toasts.size() > DesktopHost::kMaxToasts)
            state.toasts.pop_front();
        // Copied out of the lock because the presenter may call back into DesktopHost, for
        // instance TakeToasts, which locks the same mutex.
        presenter = state.presenter;
    }
    if (presenter)
        presenter(toast);
}

// An empty address is an expected case, a page that the settings leave out: it gives a warning and
// opens nothing. The log line carries the description, not the address.
void OpenPage(const std::string& url, const std::string& what) {
    if (url.empty()) {
        engine::Debug::LogWarning("DesktopHost: no page set for " + what);
        return;
    }
    engine::Debug::Log("DesktopHost: opening " + what + " in the desktop browser");
    WebOpener::Open(url);
}

HostClass PlayerClass() {
    HostClass c{AndroidHost::kPlayerClass, {}, {}, {}};
    c.Field("currentActivity", [] { return JavaValue(Object(&State::activity)); });
    return c;
}

HostClass ActivityClass() {
    HostClass c{DesktopHost::kActivity, {}, {}, {}};
    c.Instance("GetOAID", {}, K::String,
               [](HostObject&, const JavaArgs&) { return JavaValue(DesktopHost::Oaid()); });
    // The check is recorded and nothing is sent back to the game; a caller that waits for an
    // answer gets none from here.
    c.Instance("checkPremission", {}, K::Void, [](HostObject&, const JavaArgs& args) {
        Record(DesktopHost::kActivity, "checkPremission", args, {});
        return JavaValue();
    });
    c.Instance("getApplicationContext", {}, K::Object,
               [](HostObject&, const JavaArgs&) { return JavaValue(Object(&State::application)); });
    c.Instance("getContentResolver", {}, K::Object, [](HostObject&, const JavaArgs&) {
        return JavaValue(Object(&State::contentResolver));
    });
    return c;
}

HostClass ApplicationClass() {
    HostClass c{DesktopHost::kApplication, {}, {}, {}};
    // The interface name is checked before the state is touched, so a proxy of the wrong type
    // throws and leaves the earlier listener in place. An empty listener passes the check and is
    // stored, which stops the foreground notifications.
    c.Static("setStateListener", {K::Object}, K::Void, [](const JavaArgs& args) {
        JavaProxyRef listener = args[0].AsProxy();
        if (listener && listener->javaInterface() != DesktopHost::kStateListener) {
            throw AndroidJavaException(
                "java.lang.ClassCastException: " + listener->javaInterface() + " is not " +
                DesktopHost::kStateListener);
        }
        {
            State& state = Shared();
            std::lock_guard lock(state.lock);
            state.stateListener = listener;
        }
        // Runs after the lock is released, and only when there is a listener to notify, so
        // clearing the listener does not call it.
        if (listener)
            DesktopHostLifecycle::Ensure();
        engine::Debug::Log("DesktopHost: state listener set");
        return JavaValue();
    });
    c.Instance("getSystemService", {K::String}, K::Object, [](HostObject&, const JavaArgs& args) {
        // Only the telephony service exists here; others are null, as for a missing one.
        return args[0].AsString() == "phone" ? JavaValue(Object(&State::telephony)) : JavaValue();
    });
    // Hands out the same resolver object as the activity does, so either route serves for the
    // settings lookup.
    c.Instance("getContentResolver", {}, K::Object, [](HostObject&, const JavaArgs&) {
        return JavaValue(Object(&State::contentResolver));
    });
    c.Instance("getPackageName", {}, K::String, [](HostObject&, const JavaArgs&) {
        return JavaValue(DesktopHostSettings::Current().packageName);
    });
    return c;
}

void PlatformClasses(std::vector<HostClass>& out) {
    HostClass secure{DesktopHost::kSettingsSecure, {}, {}, {}};
    // The resolver is only tested for being present; the answer depends on the key alone.
    // "android_id" gives the derived id and other keys give an empty value, which the caller must
    // be ready to receive.
    secure.Static("getString", {K::Object, K::String}, K::String, [](const JavaArgs& args) {
        if (!args[0].AsObject())
            throw AndroidJavaException("java.lang.NullPointerException: content resolver is null");
        return args[1].AsString() == "android_id" ? JavaValue(DesktopHost::AndroidId())
                                                  : JavaValue();
    });
    out.push_back(std::move(secure));

    HostClass context{DesktopHost::kContext, {}, {}, {}};
    // This text must match the name that getSystemService compares with, or the lookup of the
    // telephony service through this field would return null.
    context.Field("TELEPHONY_SERVICE", [] { return JavaValue("phone"); });
    out.push_back(std::move(context));

    // Registered without members: its object only serves as the token passed to getString.
    out.push_back(HostClass{DesktopHost::kContentResolver, {}, {}, {}});

    HostClass telephony{DesktopHost::kTelephonyManager, {}, {}, {}};
    // The device id is answered with an empty value, so callers need another source of identity.
    telephony.Instance("getDeviceId", {}, K::String,
                       [](HostObject&, const JavaArgs&) { return JavaValue(); });
    out.push_back(std::move(telephony));
}

HostClass GamePluginClass() {
    HostClass c{DesktopHost::kGamePlugin, {}, {}, {}};
    c.Static("getInstance", {}, K::Object,
             [](const JavaArgs&) { return JavaValue(Object(&State::gamePlugin)); });
    c.Static("getAndroidMetaData", {K::String}, K::String, [](const JavaArgs& args) {
        // A copy of the settings, so that find, end and the entry read afterwards belong to one
        // map even if the settings change meanwhile. A key that is absent gives an empty value,
        // not an exception.
        const auto settings = DesktopHostSettings::Current();
        auto found = settings.metaData.find(args[0].AsString());
        return found == settings.metaData.end() ? JavaValue() : JavaValue(found->second);
    });
    // Registers a text getter that takes no arguments. The helper refers to the local `c` and must
    // not outlive this function, whereas the registered lambda holds just the function pointer and
    // can. For that reason an `answer` must be a plain function or a lambda without captures.
    auto text = [&c](const char* name, std::string (*answer)()) {
        c.Instance(name, {}, K::String,
                   [answer](HostObject&, const JavaArgs&) { return JavaValue(answer()); });
    };
    text("GetUserAgent", &DesktopHost::UserAgent);
    text("GetLanguage", &DesktopHost::Language);
    text("GetOSVersion", &DesktopHost::OSVersion);
    text("GetCountry", &DesktopHost::Country);
    text("GetLongitudeAndLatitude",
         [] { return DesktopHostSettings::Current().longitudeAndLatitude; });
    // The second argument is the tip's type and travels with the toast to the log and the
    // presenter.
    c.Instance("ShowTips", {K::String, K::Int}, K::Void, [](HostObject&, const JavaArgs& args) {
        ShowToast(HostToast{HostToast::Kind::Tip, args[0].AsString(), args[1].AsInt(),
                            engine::Time::realtimeSinceStartupAsDouble()});
        return JavaValue();
    });
    // The second argument is accepted to match the Java signature but not read; the type of a
    // plain toast is set to 0.
    c.Instance("showToast", {K::String, K::Object}, K::Void, [](HostObject&, const JavaArgs& args) {
        ShowToast(HostToast{HostToast::Kind::Toast, args[0].AsString(), 0,
                            engine::Time::realtimeSinceStartupAsDouble()});
        return JavaValue();
    });
    // Hiding concerns the display alone: the toast stays in the history until it is taken, pushed
    // out or reset.
    c.Instance("hideToast", {}, K::Void, [](HostObject&, const JavaArgs&) {
        std::function<void()> hider;
        {
            State& state = Shared();
            std::lock_guard lock(state.lock);
            hider = state.hider;
        }
        if (hider)
            hider();
        return JavaValue();
    });
    // The request is recorded and logged as granted, with the permission names joined by commas.
    // No result message goes back to the game.
    c.Instance("requestPremissionsSelf", {K::Object, K::StringArray, K::Int}, K::Void,
               [](HostObject&, const JavaArgs& args) {
                   Record(DesktopHost::kGamePlugin, "requestPremissionsSelf", args, {});
                   engine::Debug::Log("DesktopHost: permissions granted: " + Describe(args[1]));
                   return JavaValue();
               });
    c.Instance("Dp2Px", {K::Int}, K::Int, [](HostObject&, const JavaArgs& args) {
        return JavaValue(DesktopHost::Dp2Px(args[0].AsInt()));
    });
    c.Instance("Px2Dp", {K::Int}, K::Int, [](HostObject&, const JavaArgs& args) {
        return JavaValue(DesktopHost::Px2Dp(args[0].AsInt()));
    });
    return c;
}

HostClass WebViewPluginClass() {
    HostClass c{DesktopHost::kWebViewPlugin, {}, {}, {}};
    c.Static("getInstance", {}, K::Object,
             [](const JavaArgs&) { return JavaValue(Object(&State::webViewPlugin)); });
    c.Instance("ShowComment", {}, K::Void, [](HostObject&, const JavaArgs&) {
        OpenPage(DesktopHostSettings::Current().storeUrl, "the rating page");
        return JavaValue();
    });
    // The first argument is the address and the second the title, which appears in quotes in the
    // log.
    c.Instance("openWebView", {K::String, K::String}, K::Void,
               [](HostObject&, const JavaArgs& args) {
                   OpenPage(args[0].AsString(), "\"" + args[1].AsString() + "\"");
                   return JavaValue();
               });
    return c;
}

HostClass AHPluginClass() {
    HostClass c{DesktopHost::kAHPlugin, {}, {}, {}};
    c.Static("getInstance", {}, K::Object,
             [](const JavaArgs&) { return JavaValue(Object(&State::ahPlugin)); });
    c.Instance("init", {}, K::Void, [](HostObject&, const JavaArgs& args) {
        Record(DesktopHost::kAHPlugin, "init", args, {});
        return JavaValue();
    });
    c.Instance("getAHParams", {}, K::String, [](HostObject&, const JavaArgs&) {
        return JavaValue(DesktopHostSettings::Current().adParameters);
    });
    return c;
}

HostClass InstallPluginClass() {
    HostClass c{DesktopHost::kGoogleInstallPlugin, {}, {}, {}};
    c.Static("getInstance", {}, K::Object,
             [](const JavaArgs&) { return JavaValue(Object(&State::installPlugin)); });
    // The arguments name the scene object and the method that will receive the install referrer.
    // The answer comes as a message, so the call itself returns nothing.
    c.Instance("CheckApkSource", {K::String, K::String}, K::Void,
               [](HostObject&, const JavaArgs& args) {
                   AndroidHost::UnitySendMessage(args[0].AsString(), args[1].AsString(),
                                                 DesktopHostSettings::Current().installReferrer);
                   return JavaValue();
               });
    return c;
}

void AnalyticsClasses(std::vector<HostClass>& out) {
    auto recorder = [](const char* className, const char* method, std::vector<bool> shown) {
        return [className, method, shown](const JavaArgs& args) {
            Record(className, method, args, shown);
            return JavaValue();
        };
    };
    HostClass firebase{DesktopHost::kFirebasePlugin, {}, {}, {}};
    firebase.Static("init", {K::Object}, K::Void,
                    recorder(DesktopHost::kFirebasePlugin, "init", {}));
    firebase.Static("logEvent", {K::String, K::String}, K::Void,
                    recorder(DesktopHost::kFirebasePlugin, "logEvent", {}));
    firebase.Static("setUserProperty", {K::String, K::String}, K::Void,
                    recorder(DesktopHost::kFirebasePlugin, "setUserProperty", {}));
    out.push_back(std::move(firebase));

    // ThinkingData also reaches its stand-in SDK, which posts to the backend.
    using tracking::sdk::ThinkingDataStandIn;
    HostClass thinking{DesktopHost::kThinkingDataPlugin, {}, {}, {}};
    thinking.Static(
        "init", {K::Object, K::String, K::String, K::String}, K::Void, [](const JavaArgs& args) {
            Record(DesktopHost::kThinkingDataPlugin, "init", args, {true, false, false, true});
            ThinkingDataStandIn::Init(args[1].AsString(), args[2].AsString(), args[3].AsString());
            return JavaValue();
        });
    thinking.Static("track", {K::String, K::String}, K::Void, [](const JavaArgs& args) {
        Record(DesktopHost::kThinkingDataPlugin, "track", args, {});
        ThinkingDataStandIn::Track(args[0].AsString(), args[1].AsString());
        return JavaValue();
    });
    thinking.Static("userSet", {K::String}, K::Void, [](const JavaArgs& args) {
        Record(DesktopHost::kThinkingDataPlugin, "userSet", args, {});
        ThinkingDataStandIn::UserSet(args[0].AsString());
        return JavaValue();
    });
    out.push_back(std::move(thinking));

    HostClass umeng{DesktopHost::kUmengPlugin, {}, {}, {}};
    umeng.Static("init", {K::Object, K::String, K::String}, K::Void,
                 recorder(DesktopHost::kUmengPlugin, "init", {true, true, false}));
    out.push_back(std::move(umeng));
}

}  // namespace

// Builds a fresh list on each call, so editing a returned class does not alter the next list. The
// objects the classes hand out live in State and are the same whichever list is in use.
std::vector<HostClass> DesktopHost::DefaultClasses() {
    std::vector<HostClass> classes;
    classes.push_back(PlayerClass());
    classes.push_back(ActivityClass());
    classes.push_back(ApplicationClass());
    PlatformClasses(classes);
    classes.push_back(GamePluginClass());
    classes.push_back(WebViewPluginClass());
    classes.push_back(AHPluginClass());
    classes.push_back(InstallPluginClass());
    AnalyticsClasses(classes);
    return classes;
}

// The override is held by SystemInfo, not by State, so it applies to whatever reads the locale
// there and lasts until it is replaced or ResetState clears it.
void DesktopHost::SetLanguage(std::string localeText) {
    SystemInfo::SetLocaleOverride(std::move(localeText));
}

std::string DesktopHost::Language() {
    return SystemInfo::localeText();
}

std::string DesktopHost::Country() {
    return SystemInfo::countryCode();
}

std::string DesktopHost::OSVersion() {
    return SystemInfo::osRelease();
}

std::string DesktopHost::UserAgent() {
    std::string architecture = SystemInfo::machineArchitecture();
    // Keeps the platform part of the string well formed when the system reports no architecture.
    if (architecture.empty())
        architecture = "x86_64";
    return "Mozilla/5.0 (X11; Linux " + architecture +
           ") AppleWebKit/537.36 (KHTML, like Gecko) NumberGame/" +
           DesktopHostSettings::Current().versionName + " Desktop Safari/537.36";
}

// Derived from the package name, so changing that setting changes the input of the id.
std::string DesktopHost::AndroidId() {
    return SystemInfo::DeriveDeviceId("android_id:" + DesktopHostSettings::Current().packageName,
                                      16);
}

std::string DesktopHost::Oaid() {
    return DesktopHostSettings::Current().oaid;
}

namespace {

// Pixels per dp, with Android's 160 dpi as the baseline: 320 dpi gives 2.0. A screen that reports
// no usable dpi counts as 1.0, which also keeps Px2Dp from dividing by zero.
float Density() {
    const float dpi = engine::Screen::dpi();
    return dpi > 0 ? dpi / 160.0f : 1.0f;
}

}  // namespace

// The cast truncates, so adding 0.5 first rounds a non-negative size to the nearest pixel: 5 dp at
// 240 dpi is 7.5, plus 0.5 is 8.
int DesktopHost::Dp2Px(int dp) {
    return static_cast<int>(static_cast<float>(dp) * Density() + 0.5f);
}

// Rounds like Dp2Px, so a round trip need not return the starting value: at 320 dpi, 5 px becomes
// 3 dp, and 3 dp becomes 6 px.
int DesktopHost::Px2Dp(int px) {
    return static_cast<int>(static_cast<float>(px) / Density() + 0.5f);
}

std::vector<HostToast> DesktopHost::Toasts() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    return {state.toasts.begin(), state.toasts.end()};
}

// Copying and clearing happen under one lock, so a toast added by another thread is neither lost
// nor returned twice.
std::vector<HostToast> DesktopHost::TakeToasts() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    std::vector<HostToast> taken(state.toasts.begin(), state.toasts.end());
    state.toasts.clear();
    return taken;
}

// Affects later toasts only; earlier ones are not replayed. An empty function turns presenting
// off, though a ShowToast already past its copy may still call the old presenter once, so what
// that presenter uses must stay alive until then.
void DesktopHost::SetToastPresenter(std::function<void(const HostToast&)> presenter) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.presenter = std::move(presenter);
}

void DesktopHost::SetToastHider(std::function<void()> hider) {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    state.hider = std::move(hider);
}

// Returns a copy, oldest first, with the arguments unmasked: values shown as "<setting>" in the
// log appear here in full, so do not print the result as it stands.
std::vector<HostCall> DesktopHost::RecordedCalls() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    return state.calls;
}

void DesktopHost::NotifyForeground() {
    JavaProxyRef listener;
    {
        State& state = Shared();
        std::lock_guard lock(state.lock);
        // The copied reference keeps the proxy alive through the call, even if another thread
        // replaces the listener meanwhile.
        listener = state.stateListener;
    }
    if (!listener)
        return;
    try {
        // A listener without an "onForeground" handler throws AndroidJavaException, which derives
        // from std::exception and so ends in the log as well.
        AndroidHost::InvokeProxy(listener, "onForeground", {});
    } catch (const std::exception& error) {
        // The host survives a failing listener; the game's log says why.
        engine::Debug::LogError(std::string("DesktopHost: onForeground failed: ") + error.what());
    }
}

bool DesktopHost::HasStateListener() {
    State& state = Shared();
    std::lock_guard lock(state.lock);
    return static_cast<bool>(state.stateListener);
}

// Clears histories, callbacks and listener, but neither the registered classes nor the desktop
// settings; undoing registry edits takes AndroidHost::RestoreDefaults.
void DesktopHost::ResetState() {
    {
        State& state = Shared();
        std::lock_guard lock(state.lock);
        state.toasts.clear();
        state.calls.clear();
        state.presenter = nullptr;
        state.hider = nullptr;
        state.stateListener = nullptr;
    }
    // The locale override lives outside State, so it is reset separately, after the lock is
    // released.
    SystemInfo::SetLocaleOverride("");
}

}  // namespace KozuGames::android
