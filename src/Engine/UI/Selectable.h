// Selectable: the press / release / hover state every control shares (Unity's
// Selectable), and its colour-tint transition on a target graphic. The state is
// Pressed while the pointer that went down on it is still over it, Highlighted while
// the pointer hovers, Disabled when it (or a CanvasGroup above it) is not interactable.
// A drag that starts on it releases it without a click (the event system sends up).
#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/UIBehaviour.h"

namespace engine {

class Graphic;

class Selectable : public UIBehaviour {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    // The graphic the transition tints; by default the one on this object.
    Graphic* targetGraphic() const;
    void set_targetGraphic(Graphic* graphic);

    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable);
    // Interactable itself, active, and every CanvasGroup above allows it.
    bool IsInteractable() const;

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    bool WantsPointerEvents() const override { return true; }
    bool WantsDragEvents() const override { return false; }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows CanvasGroup changes; a subclass that overrides it calls this one.
    void Update() override;
    void RefreshState(bool instant);

  private:
    Graphic* targetGraphic_ = nullptr;
    LifeWatch targetWatch_;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool groupsAllow_ = true;
    unsigned groupGeneration_ = ~0u;
    SelectionState shownState_ = SelectionState::Normal;
    bool stateShown_ = false;
};

}  // namespace engine
