// The native bridge's registry of host classes, standing in for the Java side of the
// Android app. The game reaches it through AndroidJavaClass / AndroidJavaObject; the host
// classes (by default the desktop host's, see DesktopHost) are registered here by their
// Java names. A call to a class or method that is not registered fails with
// AndroidJavaException, exactly as on a device whose app lacks it:
//
//   AndroidHost::RemoveMethod("cn.kozu.plugin.GamePlugin", "GetLanguage");  // in a test
//   GamePlugin::GetLanguage();   // logs "GetLanguage Error..." and returns ""
//   AndroidHost::RestoreDefaults();
//
// Messages from the host into the game (UnitySendMessage) are queued on the main-thread
// dispatcher and delivered to the active scene object of that name, to the handler its
// components registered for the method (see HostMessageReceiver). Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "Frameworks/KozuGames/android/HostClass.h"

namespace KozuGames::android {

class AndroidHost {
  public:
    AndroidHost() = delete;

    // The engine's player class, whose static `currentActivity` is the host activity.
    static constexpr const char* kPlayerClass = "com.unity3d.player.UnityPlayer";

    static bool HasClass(std::string_view className);
    static JavaValue CallStatic(std::string_view className, std::string_view method,
                                const JavaArgs& args);
    static JavaValue CallInstance(const JavaObjectRef& object, std::string_view method,
                                  const JavaArgs& args);
    static JavaValue GetStatic(std::string_view className, std::string_view field);

    // Registry editing (tests and the desktop host). RegisterClass replaces a class of the
    // same name. Remove* return whether something was removed; RemoveMethod takes static
    // and instance methods and static fields of that name.
    static void RegisterClass(HostClass hostClass);
    static bool RemoveClass(std::string_view className);
    static bool RemoveMethod(std::string_view className, std::string_view method);
    // Forgets every change: the registry holds the desktop host's classes again.
    static void RestoreDefaults();

    // Host to game: delivered on the main thread through the MainThreadDispatcher, which
    // must exist (the app creates it at start-up). Callable from any thread.
    static void UnitySendMessage(std::string objectName, std::string methodName,
                                 std::string message);
    // Delivers one message now (main thread): false, with a warning in the log, when no
    // active object has that name or none of its components handles the method.
    static bool DeliverMessage(std::string_view objectName, std::string_view methodName,
                               const std::string& message);

    // Host to a proxy the game implemented (AndroidJavaProxy::Invoke).
    static JavaValue InvokeProxy(const JavaProxyRef& proxy, std::string_view method,
                                 const JavaArgs& args);
};

}  // namespace KozuGames::android
