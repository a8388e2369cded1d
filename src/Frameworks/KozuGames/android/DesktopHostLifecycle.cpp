/*
 * Ensure() keeps one persistent component, and through it the engine's focus and pause events
 * reach the host's state listener as a foreground notice.
 */
#include "Frameworks/KozuGames/android/DesktopHostLifecycle.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Frameworks/KozuGames/android/DesktopHost.h"

namespace KozuGames::android {

DesktopHostLifecycle* DesktopHostLifecycle::Ensure() {
    if (auto* existing = engine::Scene::Active()->FindObjectOfType<DesktopHostLifecycle>(true))
        return existing;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<DesktopHostLifecycle>();
}

void DesktopHostLifecycle::OnApplicationFocus(bool hasFocus) {
    // A focus loss and a pause set the same flag, so the first return reports once and a second
    // one does nothing.
    if (!hasFocus) {
        inBackground_ = true;
    } else if (inBackground_) {
        inBackground_ = false;
        DesktopHost::NotifyForeground();
    }
}

void DesktopHostLifecycle::OnApplicationPause(bool paused) {
    OnApplicationFocus(!paused);
}

}  // namespace KozuGames::android
