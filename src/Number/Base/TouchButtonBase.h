// A touch button that shrinks to 0.8 while held and clicks on release; dragging onto
// another object cancels the press. `allowTouch` switches it off entirely.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class RectTransform;
class Tween;
}  // namespace engine

namespace Number {

class TouchButtonBase : public engine::MonoBehaviour {
  public:
    engine::RectTransform* animRect = nullptr;  // its own rectangle by default
    bool allowTouch = true;
    float downAnimTime = 0.2f;
    float upAnimTime = 0.2f;

    void AddListener(std::function<void()> action);

    void Awake() override;
    bool WantsPointerEvents() const override { return true; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

  protected:
    std::vector<std::function<void()>> OnClick;
    bool _touch = false;
    std::shared_ptr<engine::Tween> _touchAnim;

  private:
    void ScaleBack();
};

}  // namespace Number
