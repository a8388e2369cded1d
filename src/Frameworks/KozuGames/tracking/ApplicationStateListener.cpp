#include "Frameworks/KozuGames/tracking/ApplicationStateListener.h"

#include "Engine/Core/Debug.h"

namespace KozuGames::tracking {

ApplicationStateListener::ApplicationStateListener() : AndroidJavaProxy(kJavaInterface) {
    RegisterMethod("onForeground", [this](const android::JavaArgs&) {
        onForeground();
        return android::JavaValue();
    });
}

void ApplicationStateListener::onForeground() {
    engine::Debug::Log("ApplicationStateListener onForeground");
}

}  // namespace KozuGames::tracking
