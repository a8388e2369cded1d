// The host's application-state interface, implemented for the app-open ad: each return to
// the foreground queues AdManager::showSplash on the main thread (the host may call from
// any thread), where the manager's time rules decide whether it shows.
#pragma once

#include "Frameworks/KozuGames/android/AndroidJavaProxy.h"

namespace KozuGames::ad {

class SplashApplicationStateListener : public android::AndroidJavaProxy {
  public:
    static constexpr const char* kJavaInterface = "cn.kozu.game.android.ApplicationStateListener";

    SplashApplicationStateListener();
    void onForeground();
};

}  // namespace KozuGames::ad
