// The board background choice: nine cards, each locked until bought with gold (price) or
// with a video (which also pays half the price in gold); confirming an unlocked card
// switches the tiles' background. The unlocked ids live in "/bgId.json" (BgMold).
#pragma once

#include <array>

#include "Number/Base/WindowBase.h"
#include "Number/UI/Window/BgMold.h"

namespace engine {
class GameObject;
}

namespace Number {

class MoldItem;
class SimplenessButton;

class SetMoldWindow : public WindowBase {
  public:
    static constexpr int kItemCount = 9;

    std::array<MoldItem*, kItemCount> items{};
    SimplenessButton* closeBtn = nullptr;
    SimplenessButton* y = nullptr;  // video unlock
    SimplenessButton* n = nullptr;  // gold unlock
    SimplenessButton* confirm = nullptr;
    SimplenessButton* close = nullptr;
    int price = 400;
    int _bgId = 0;
    int _tempBgId = 0;
    BgMold _bgMold;

    void InitEvent() override;

    void Select(int id, bool isAnim);
    // false: a locked card is selected (offer the unlocks); true: confirm and close.
    void SetButton(bool isConfirm);
    void Unlock(int id);

    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    void OnShow();
    void PlayButtonSound();
    void OnVideoUnlock();
    void OnGoldUnlock();
    void OnConfirm();
    MoldItem* ItemOf(int id) const;
};

}  // namespace Number
