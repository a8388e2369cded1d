// The level bar: current and next level on each side and a bar whose width shows the
// experience inside the level. A level rise first fills the bar, then resets it before
// growing to the new fraction.
#pragma once

#include <memory>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class RectTransform;
class Sequence;
class Text;
}  // namespace engine

namespace Number {

class LevelBarItem : public engine::MonoBehaviour {
  public:
    engine::Text* left = nullptr;
    engine::Text* right = nullptr;
    engine::RectTransform* bar = nullptr;
    float maxLength = 792;
    float minLength = 48;
    float height = 42;

    void SetLevel(int currLevel, float percent);
    int shownLevel() const { return _level; }

  private:
    int _level = 0;
    std::shared_ptr<engine::Sequence> _sq;
};

}  // namespace Number
