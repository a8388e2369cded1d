/*
 * Finds the canvas a graphic belongs to, answers hit tests and runs the fade of the
 * canvas-renderer colour. Starting a cross-fade just records its two end colours and its duration;
 * each later Update moves the colour along until the fade is done. A new fade replaces a running
 * one and starts from the colour reached so far.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"

namespace engine {

Canvas* Graphic::canvas() const {
    for (const GameObject* node = gameObject(); node; node = node->parent()) {
        for (const auto& component : node->components()) {
            auto* found = dynamic_cast<Canvas*>(component.get());
            if (found && found->IsAlive() && found->enabled())
                return found;
        }
    }
    return nullptr;
}

bool Graphic::IsRaycastLocationValid(Vector2 localPoint) const {
    return rectTransform()->rect().Contains(localPoint);
}

void Graphic::CrossFadeColor(Color target, float durationSeconds, bool ignoreTimeScale,
                             bool useAlpha) {
    // Freezes alpha at its present value, even if an earlier fade was still moving it.
    if (!useAlpha)
        target.a = rendererColor_.a;
    if (durationSeconds <= 0 || !std::isfinite(durationSeconds)) {
        rendererColor_ = target;
        fading_ = false;
        return;
    }
    fadeFrom_ = rendererColor_;
    fadeTo_ = target;
    fadeSeconds_ = durationSeconds;
    fadeElapsed_ = 0;
    fadeIgnoresTimeScale_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float durationSeconds, bool ignoreTimeScale) {
    Color target = rendererColor_;
    target.a = alpha;
    CrossFadeColor(target, durationSeconds, ignoreTimeScale, true);
}

void Graphic::Update() {
    if (!fading_)
        return;
    fadeElapsed_ += fadeIgnoresTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float t = Mathf::Clamp01(fadeElapsed_ / fadeSeconds_);
    // Blending from the stored start colour keeps the fade linear: 0.1 s into a 0.4 s fade, t is
    // 0.25.
    rendererColor_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1)
        fading_ = false;
}

}  // namespace engine
