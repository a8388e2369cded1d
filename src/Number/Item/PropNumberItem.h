// One target button of the replace prop: the tile look with the id's label; clicking it
// replaces the chosen tiles with this id (GameMainContent::Change).
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class Button;
class Text;
namespace UI {
class Image;
}
}  // namespace engine

namespace Number {

class PropNumberItem : public engine::MonoBehaviour {
  public:
    engine::Button* btn = nullptr;
    engine::UI::Image* bg = nullptr;
    engine::Text* text = nullptr;

    // Shows `id`; the button takes clicks only when `click` is true.
    void SetType(int id, bool click);
    int typeId() const { return _typeId; }

  private:
    int _typeId = 0;
    bool _init = false;
};

}  // namespace Number
