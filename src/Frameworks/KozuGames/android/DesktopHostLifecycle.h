// Watches the window's focus for the desktop host: when focus comes back after it was
// lost (or the app resumes from a pause), the host's state listener hears onForeground(),
// as the Android app's lifecycle callbacks report a return to the foreground.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace KozuGames::android {

class DesktopHostLifecycle : public engine::MonoBehaviour {
  public:
    static constexpr const char* kObjectName = "DesktopHostLifecycle";
    // Finds or makes the persistent object carrying it (main thread).
    static DesktopHostLifecycle* Ensure();

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

  private:
    bool inBackground_ = false;
};

}  // namespace KozuGames::android
