// Offered when no merge is left: a ring turns once a second while the digits count down
// from 10; revive (after a video when videos are shown) shuffles the board and plays on,
// giving up or letting the countdown end opens the game-over window.
#pragma once

#include <memory>

#include "Engine/Routines/Routine.h"
#include "Number/Base/WindowBase.h"

namespace engine {
class GameObject;
class RectTransform;
class Sequence;
class Text;
}  // namespace engine

namespace Number {

class SimplenessButton;

class ReviveWindow : public WindowBase {
  public:
    SimplenessButton* look = nullptr;      // revive
    SimplenessButton* gameOver = nullptr;  // give up
    engine::Text* text = nullptr;          // countdown digits
    engine::RectTransform* rotate = nullptr;
    int waitTime = 10;
    std::shared_ptr<engine::Sequence> _sq;

    // The give-up button comes back this long after the window opened.
    static constexpr float kGiveUpDelaySeconds = 0.6f;

    void InitEvent() override;

    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    void OnShow();
    void KillCountdown();
    void OnLook();
    void OnGiveUp();
    engine::Routine ShowGiveUpLater();

    engine::Coroutine _giveUp;
};

}  // namespace Number
