// The reward for a new highest number: the number on a turning glow, a gold reward and
// two buttons: the video one (ten times the gold, from number 64 on) and the plain one.
// Closing it, by either button, grants 20 experience and raises the small numbers.
#pragma once

#include <memory>

#include "Engine/Routines/Routine.h"
#include "Number/Base/WindowBase.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Number {

class NumberShowItem;
class SimplenessButton;

class NewNumberWindow : public WindowBase {
  public:
    engine::Text* hint = nullptr;
    engine::Text* goldAward = nullptr;
    NumberShowItem* item = nullptr;
    SimplenessButton* y = nullptr;  // video: _award x 10
    SimplenessButton* n = nullptr;  // plain: _award
    engine::RectTransform* light = nullptr;
    int _award = 0;
    int _highestId = 0;

    // Below this id the video button is not offered.
    static constexpr int kVideoFromId = 6;
    static constexpr int kCloseExperience = 20;

    void InitEvent() override;
    void OnDisable() override;

    // The window's object tree under `parent` (inactive, for ViewManager).
    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    void OnShow();
    void SetButtonsClickable(bool clickable);
    void ResetLight();
    engine::Routine Glow();

    engine::Coroutine _glow;
};

}  // namespace Number
