// One switch of the settings window (sound, music or vibration): a press-feedback button
// that shows its "on" look or its "off" look and flips the switch in AudioManager.
#pragma once

#include <array>

#include "Number/Base/ClickAnimBase.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Number {

enum class ButtonType { Sound = 0, Music = 1, Shake = 2 };

class AudioSetItem : public ClickAnimBase {
  public:
    engine::RectTransform* rect = nullptr;
    // Entry 0: the look when on; entry 1: when off.
    std::array<engine::GameObject*, 2> showItem{};
    ButtonType buttonType = ButtonType::Sound;
    bool _isOn = false;

    void Init();
    // Reads the switch and shows its look.
    void Show();

  private:
    void Toggle();
    void ShowLook();
};

}  // namespace Number
