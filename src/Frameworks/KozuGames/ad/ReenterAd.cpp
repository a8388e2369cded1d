/*
 * Registers a foreground listener with the Android application class through a static Java call; a
 * standard exception from that call is logged and does not leave Start.
 */
#include "Frameworks/KozuGames/ad/ReenterAd.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"

namespace KozuGames::ad {

// Returns null, with no listener made, when there is no shared object.
ReenterAd* ReenterAd::Create() {
    ReenterAd* reenter = Instance();
    if (reenter)
        reenter->listener = std::make_shared<SplashApplicationStateListener>();
    return reenter;
}

void ReenterAd::Start() {
    Thread::MainThreadDispatcher::Instance();
    // Keeps the listener set by Create and makes one otherwise.
    if (!listener)
        listener = std::make_shared<SplashApplicationStateListener>();
    BuildTools::AppConfig::Instance();
    try {
        android::AndroidJavaClass(kApplicationClass)
            .CallStatic("setStateListener", android::JavaProxyRef(listener));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ReenterAd setStateListener: ") + e.what());
    }
}

}  // namespace KozuGames::ad
