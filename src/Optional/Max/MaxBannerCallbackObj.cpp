/*
 * Keeps one persistent object on which delayed calls can run as coroutines.
 */
#include "Optional/Max/MaxBannerCallbackObj.h"

#include "Engine/Core/GameObject.h"
#include "Frameworks/KozuGames/ad/DelayToInvoke.h"

namespace Optional::Max {

// Nothing is assigned here: adding the component runs Awake, which fills the slot that is then
// returned.
MaxBannerCallbackObj* MaxBannerCallbackObj::Instance() {
    if (!instance) {
        engine::GameObject* object = engine::GameObject::Create(kObjectName);
        engine::GameObject::DontDestroyOnLoad(object);
        object->AddComponent<MaxBannerCallbackObj>();
    }
    return instance.get();
}

void MaxBannerCallbackObj::Awake() {
    instance.set(this);
}

// The coroutine belongs to this object, so a pending action is lost if the object is destroyed.
void MaxBannerCallbackObj::RunDelayed(std::function<void()> action, float seconds) {
    StartCoroutine(KozuGames::ad::DelayToInvoke::DelayToInvokeDo(std::move(action), seconds));
}

}  // namespace Optional::Max
