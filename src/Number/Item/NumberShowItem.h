// The game panel's next-number badge: the tile look (face sprite, colour) with the
// value 2^id written out in full ("4096" for id 12).
#pragma once

#include <string>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class RectTransform;
class Text;
namespace UI {
class Image;
}
}  // namespace engine

namespace Number {

class NumberShowItem : public engine::MonoBehaviour {
  public:
    engine::RectTransform* rect = nullptr;
    engine::UI::Image* bg = nullptr;
    engine::Text* text = nullptr;

    // Ids above 25 (the panel asks for highest + 1) take the last colour of the table.
    void SetType(int id);
    // The face takes the current tile background.
    void SetBgImg();
    int typeId() const { return _typeId; }

    // 2^id as a plain integer ("4096"); empty for ids outside 1..62.
    static std::string ValueText(int id);

  private:
    int _typeId = 0;
};

}  // namespace Number
