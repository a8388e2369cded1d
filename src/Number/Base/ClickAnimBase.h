// A press-feedback button: pressing squeezes (Shrink, 0.84) or widens (Flatten, 1.16) its
// picture with a click sound, releasing springs it back, and the click is delivered on
// release only when the pointer is still over it and clicks are allowed (`click`).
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

enum class ClickAnimType { Flatten = 0, Shrink = 1 };

class ClickAnimBase : public engine::MonoBehaviour {
  public:
    engine::RectTransform* animRect = nullptr;  // its own rectangle by default
    ClickAnimType animType = ClickAnimType::Shrink;
    bool click = true;  // false: animates, delivers no click

    void AddListener(std::function<void()> action);
    // Delivers a click as a finished tap would, without the press motion (for bots).
    void Click();

    void Awake() override;
    bool WantsPointerEvents() const override { return true; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

  protected:
    std::vector<std::function<void()>> _click;
    bool _down = false;
    bool _enter = false;
    std::shared_ptr<engine::Tween> _anim;

  private:
    void KillAnim();
};

// The screens' plain button.
class SimplenessButton : public ClickAnimBase {
  public:
    engine::RectTransform* rect = nullptr;

    void Awake() override;
};

}  // namespace Number
