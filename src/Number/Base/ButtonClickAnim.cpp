#include "Number/Base/ButtonClickAnim.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Animator.h"
#include "Engine/UI/Button.h"

namespace Number {

void ButtonClickAnim::Start() {
    if (!btn)
        btn = GetComponent<engine::Button>();
    if (!anim)
        anim = GetComponent<engine::Animator>();
    if (!btn || _listener)
        return;
    // The animator may sit on another object and go first; the watches keep a click
    // after either one died from reaching freed memory.
    _listener = btn->onClick.AddListener(
        [this, self = Watch(), animator = anim ? anim->Watch() : engine::LifeWatch()] {
            if (self.Alive() && anim && animator.Alive())
                anim->SetTrigger(kTrigger);
        });
    _buttonWatch = btn->Watch();
}

void ButtonClickAnim::OnDestroy() {
    if (_listener && _buttonWatch.Alive())
        btn->onClick.RemoveListener(_listener);
    _listener = 0;
}

}  // namespace Number
