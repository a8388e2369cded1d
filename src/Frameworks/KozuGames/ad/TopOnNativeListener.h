// The game's side of the native-ad plugin's "cn.kozu.plugin.TopOnNativeListener": the
// host reports that a native ad finished loading. The game only hands an empty action to
// the main thread (keeping the dispatcher warm); nothing registers this listener yet.
#pragma once

#include "Frameworks/KozuGames/android/AndroidJavaProxy.h"

namespace KozuGames::ad {

class TopOnNativeListener : public android::AndroidJavaProxy {
  public:
    static constexpr const char* kJavaInterface = "cn.kozu.plugin.TopOnNativeListener";

    TopOnNativeListener();
    void onNativeLoadOver(bool isSuccessed);
};

}  // namespace KozuGames::ad
