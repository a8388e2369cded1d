// CanvasGroup: one switch for a whole window. Its alpha multiplies everything below it
// (window fades); interactable and blocksRaycasts turn off the controls and hit tests
// of the subtree. ignoreParentGroups makes it start afresh.
#pragma once

#include "Engine/UI/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
  public:
    CanvasGroup() : UIBehaviour(UIRole::CanvasGroup) {}

    float alpha() const { return alpha_; }
    void set_alpha(float alpha);
    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool ignore);

    // Bumped whenever a group's interactable state may have changed, so selectables
    // re-check theirs only then.
    static unsigned interactableGeneration() { return generation_; }
    // Whether the groups above `object` (itself included) let its controls work.
    static bool AllowsInteraction(const GameObject* object);

  protected:
    void OnEnable() override { ++generation_; }
    void OnDisable() override { ++generation_; }

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
    static inline unsigned generation_ = 0;
};

}  // namespace engine
