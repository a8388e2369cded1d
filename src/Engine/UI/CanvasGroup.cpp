/*
 * Holds the setters that track when a group's say over controls may have changed, and the upward
 * walk that gives the answer. Changes to interactable or ignoreParentGroups bump a counter shared
 * by the groups; alpha changes leave it alone, since AllowsInteraction doesn't read alpha.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/Mathf.h"

namespace engine {

void CanvasGroup::set_alpha(float alpha) {
    alpha_ = std::isfinite(alpha) ? Mathf::Clamp01(alpha) : 1.0f;
}

void CanvasGroup::set_interactable(bool interactable) {
    if (interactable_ != interactable)
        ++generation_;
    interactable_ = interactable;
}

void CanvasGroup::set_ignoreParentGroups(bool ignore) {
    if (ignoreParentGroups_ != ignore)
        ++generation_;
    ignoreParentGroups_ = ignore;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* node = object; node; node = node->parent()) {
        for (const auto& component : node->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->IsAlive() || !group->enabled())
                continue;
            if (!group->interactable_)
                return false;
            // Tested after interactable_, so a group that ignores its parents can still switch off
            // its own subtree.
            if (group->ignoreParentGroups_)
                return true;
        }
    }
    return true;
}

}  // namespace engine
