// The host's application-state interface "cn.kozu.game.android.ApplicationStateListener",
// implemented by the game: onForeground() only logs. Nothing creates one yet; a caller
// hands it to MyApplication.setStateListener.
#pragma once

#include "Frameworks/KozuGames/android/AndroidJavaProxy.h"

namespace KozuGames::tracking {

class ApplicationStateListener : public android::AndroidJavaProxy {
  public:
    static constexpr const char* kJavaInterface = "cn.kozu.game.android.ApplicationStateListener";

    ApplicationStateListener();
    void onForeground();
};

}  // namespace KozuGames::tracking
