// DOTween's UI shortcuts: colour, fade and fill tweens bound to their component.
#pragma once

#include <memory>

#include "Engine/Tween/DOTween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"

namespace engine {

std::shared_ptr<Tweener> DOColor(Graphic* graphic, Color end, float seconds);
// Alpha only; the colour's other channels stay as they are.
std::shared_ptr<Tweener> DOFade(Graphic* graphic, float endAlpha, float seconds);
std::shared_ptr<Tweener> DOFade(CanvasGroup* group, float endAlpha, float seconds);
std::shared_ptr<Tweener> DOFillAmount(UI::Image* image, float end, float seconds);

}  // namespace engine
