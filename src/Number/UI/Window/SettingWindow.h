// Settings: the sound, music and vibration switches, "home" (close), restart with a fresh
// board, and the leaderboard button (hidden: no leaderboard on this platform).
#pragma once

#include <array>

#include "Engine/Core/Vector.h"
#include "Number/Base/WindowBase.h"

namespace engine {
class GameObject;
}

namespace Number {

class AudioSetItem;
class SimplenessButton;

class SettingWindow : public WindowBase {
  public:
    std::array<AudioSetItem*, 3> audioSetItems{};
    SimplenessButton* close = nullptr;
    SimplenessButton* rankBtn = nullptr;
    SimplenessButton* homeBtn = nullptr;
    SimplenessButton* restartBtn = nullptr;
    std::array<engine::Vector2, 3> _audioPos{{{-250, 320}, {0, 320}, {250, 320}}};

    static constexpr float kSwitchRowY = 250;

    void InitEvent() override;

    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    void OnShow();
};

}  // namespace Number
