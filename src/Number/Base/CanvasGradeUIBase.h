// A screen on its own canvas: it draws above the screens with a lower sorting order while
// shown and drops to order 0 when hidden. Show and Hide play the screen's UIAnim motion
// and run the show / hide callback records around it.
//
// The screen's canvas is a nested canvas with its own sorting (under the scene's root
// canvas, whose scaler `cs` is); its width-or-height match follows the screen's shape.
#pragma once

#include "Number/Base/UIAnim.h"
#include "Number/Base/UiBase.h"

namespace engine {
class Canvas;
class CanvasScaler;
}  // namespace engine

namespace Number {

class CanvasGradeUIBase : public UiBase {
  public:
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* cs = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 1000;  // while shown
    UIAnim anim;

    void Awake() override;

    // Attaches the screen's handlers (InitEvent).
    virtual void Init();
    // Screens override this to attach their onShow.onPlay handler and listeners.
    virtual void InitEvent() {}
    virtual void Show();
    virtual void Hide();
    // Hide has started and the screen has not been shown again: it is on its way out,
    // even while its closing motion and handlers still run.
    bool hiding() const { return hiding_; }

    // The canvas scaler's width-or-height match for a screen: 0 (width) on screens relatively
    // taller than 1080 x 1920, 1 (height) on wider ones, 0.5 on the reference shape, so
    // the canvas never has fewer units than the reference on either side.
    static float MatchForScreen(int width, int height);
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

  private:
    bool hiding_ = false;
};

}  // namespace Number
