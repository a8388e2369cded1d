// Press feedback for a plain button: every click of `btn` fires the trigger "bt" of the
// animator `anim` (a scale pop, typically). Both default to the components on the same
// object when left unset.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace Number {

class ButtonClickAnim : public engine::MonoBehaviour {
  public:
    static constexpr const char* kTrigger = "bt";

    engine::Button* btn = nullptr;
    engine::Animator* anim = nullptr;

    void Start() override;
    void OnDestroy() override;

  private:
    int _listener = 0;  // the click listener's id on `btn`
    engine::LifeWatch _buttonWatch;
};

}  // namespace Number
