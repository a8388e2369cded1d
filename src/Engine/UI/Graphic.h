// Graphic: the base of everything a canvas draws (Unity's Graphic): a colour, whether
// pointer raycasts can hit it, and a second "canvas renderer" colour that selectables'
// transitions fade, so a tween on `color` and a button's tint never fight.
#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/UIBehaviour.h"

namespace engine {

class Canvas;
class UIDrawContext;

class Graphic : public UIBehaviour {
  public:
    Color color() const { return color_; }
    virtual void set_color(Color color) { color_ = color; }
    // Pointer raycasts hit it (even when fully transparent, as in Unity).
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return transform(); }
    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;
    virtual void SetNativeSize() {}

    // Hit test in local space (the rect; subclasses may refine it).
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

    Color canvasRendererColor() const { return rendererColor_; }
    // Fades the canvas-renderer colour; a duration of 0 sets it at once.
    void CrossFadeColor(Color target, float durationSeconds, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float durationSeconds, bool ignoreTimeScale);

    // Emits the graphic's quads or triangles. The renderer calls it.
    virtual void OnDraw(UIDrawContext& context) = 0;

  protected:
    Graphic() : UIBehaviour(UIRole::Graphic) {}
    // Advances a cross-fade; a subclass that overrides it calls this one.
    void Update() override;

  private:
    Color color_ = Color::white();
    Color rendererColor_ = Color::white();
    Color fadeFrom_, fadeTo_;
    float fadeSeconds_ = 0, fadeElapsed_ = 0;
    bool fading_ = false;
    bool fadeIgnoresTimeScale_ = true;
};

}  // namespace engine
