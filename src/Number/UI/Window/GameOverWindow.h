// The end of a board: the highest number reached, the score and the best score, and the
// button that starts a fresh board.
#pragma once

#include "Number/Base/WindowBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Number {

class NumberShowItem;
class SimplenessButton;

class GameOverWindow : public WindowBase {
  public:
    NumberShowItem* item = nullptr;
    engine::Text* highestScore = nullptr;  // may be absent
    engine::Text* score = nullptr;
    SimplenessButton* restart = nullptr;
    int _score = 0;
    engine::GameObject* _crown = nullptr;  // not used

    void InitEvent() override;

    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    void OnShow();
};

}  // namespace Number
