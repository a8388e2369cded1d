/*
 * Builds tweens that read a component's value through one lambda and write it back through
 * another, so the setters keep their own rules, such as the clamp on the fill amount. The lambdas
 * hold raw pointers, so the component must still exist whenever a tween calls them.
 */
#include "Engine/UI/GraphicShortcuts.h"

namespace engine {

std::shared_ptr<Tweener> DOColor(Graphic* graphic, Color end, float seconds) {
    auto tween = DOTween::To([graphic] { return graphic->color(); },
                             [graphic](Color c) { graphic->set_color(c); }, end, seconds);
    tween->SetTarget(graphic);
    return tween;
}

std::shared_ptr<Tweener> DOFade(Graphic* graphic, float endAlpha, float seconds) {
    // Tweens a single float. The setter rereads the colour at each step, so changes made meanwhile
    // to red, green or blue survive.
    auto tween = DOTween::To([graphic] { return graphic->color().a; },
                             [graphic](float a) {
                                 Color c = graphic->color();
                                 c.a = a;
                                 graphic->set_color(c);
                             },
                             endAlpha, seconds);
    tween->SetTarget(graphic);
    return tween;
}

std::shared_ptr<Tweener> DOFade(CanvasGroup* group, float endAlpha, float seconds) {
    auto tween = DOTween::To([group] { return group->alpha(); },
                             [group](float a) { group->set_alpha(a); }, endAlpha, seconds);
    tween->SetTarget(group);
    return tween;
}

std::shared_ptr<Tweener> DOFillAmount(UI::Image* image, float end, float seconds) {
    auto tween = DOTween::To([image] { return image->fillAmount(); },
                             [image](float f) { image->set_fillAmount(f); }, end, seconds);
    tween->SetTarget(image);
    return tween;
}

}  // namespace engine
