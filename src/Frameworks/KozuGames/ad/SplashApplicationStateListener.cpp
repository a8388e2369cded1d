#include "Frameworks/KozuGames/ad/SplashApplicationStateListener.h"

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/ad/AdManager.h"

namespace KozuGames::ad {

SplashApplicationStateListener::SplashApplicationStateListener()
    : AndroidJavaProxy(kJavaInterface) {
    RegisterMethod("onForeground", [this](const android::JavaArgs&) {
        onForeground();
        return android::JavaValue();
    });
}

void SplashApplicationStateListener::onForeground() {
    engine::Debug::Log("SplashApplicationStateListener onForeground");
    Thread::MainThreadDispatcher::Enqueue([] {
        if (AdManager* manager = AdManager::Instance())
            manager->showSplash();
    });
}

}  // namespace KozuGames::ad
