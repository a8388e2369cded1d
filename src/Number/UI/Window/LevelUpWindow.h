// The level-up reward: "lv.<old>" → "lv.<new>" with the new level sliding up into place, a
// gold reward and two buttons (video: ten times the gold; plain).
#pragma once

#include <memory>

#include "Number/Base/WindowBase.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Tween;
}  // namespace engine

namespace Number {

class SimplenessButton;

class LevelUpWindow : public WindowBase {
  public:
    engine::Text* left = nullptr;
    engine::Text* right = nullptr;
    engine::RectTransform* up = nullptr;
    engine::Text* goldAward = nullptr;
    SimplenessButton* y = nullptr;
    SimplenessButton* n = nullptr;
    int _award = 0;
    int _level = 0;
    std::shared_ptr<engine::Tween> _anim;

    static constexpr float kSlideSeconds = 0.6f;

    void InitEvent() override;

    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    void OnShow();
    void OnShown();
    void SetButtonsClickable(bool clickable);
    void KillAnim();
};

}  // namespace Number
