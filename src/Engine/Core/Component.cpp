/*
 * Forwards name and transform to the owning object, and pairs OnEnable with OnDisable when the
 * enabled flag changes.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Scene.h"

namespace engine {

Component::~Component() = default;

RectTransform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::set_name(std::string name) {
    gameObject_->set_name(std::move(name));
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The flag is kept even when no hook may run yet; GameObject calls OnEnable later, once the
    // object is active and Awake has run.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || !IsAlive())
        return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so a set_enabled(false) inside OnEnable still gets its OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (!started_)
            gameObject_->scene()->QueueStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

}  // namespace engine
