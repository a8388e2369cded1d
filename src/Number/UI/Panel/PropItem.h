// A prop button of the game panel: the price with a coin mark, or a video mark when the
// balance does not cover the price. Tapping it arms its prop: paid when the gold covers the
// price (taken when the prop fires), otherwise free after a rewarded video ("prop") — or at
// once when videos are off (adShow false).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Number/Base/TouchButtonBase.h"
#include "Number/Data/PropType.h"

namespace engine {
class GameObject;
class Sequence;
class Text;
namespace UI {
class Image;
}
}  // namespace engine

namespace Number {

class PropItem : public TouchButtonBase {
  public:
    PropType propType = PropType::Random;
    std::vector<engine::UI::Image*> icons;
    engine::Text* text = nullptr;         // the price
    engine::GameObject* video = nullptr;  // video mark
    engine::GameObject* coin = nullptr;   // coin mark
    std::function<void()> action;         // set by the panel
    // Arms the prop on the board (GameMainContent.SetPropStatus); set by the panel.
    std::function<void(PropType type, bool isFree)> arm;

    void Init();
    void Show();
    void SetClickStatus(bool isOn);
    void CheckVideo(int gold);
    int price() const { return _price; }

  private:
    void OnPropClick();

    int _price = 500;
    std::shared_ptr<engine::Sequence> _sq;
};

}  // namespace Number
