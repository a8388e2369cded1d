// One scratch group in the card list: its picture (tap to get a card), the advertised
// prize, the free cards owned and the countdown until they are restored. A countdown that
// reaches 0 asks the server to wake the timers and shows the new time.
#pragma once

#include <functional>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class Button;
class Sprite;
class Text;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class ScratchDoor : public engine::MonoBehaviour {
  public:
    static constexpr const char* kTemplate = "ScratchDoor";

    int groupId = 0;
    engine::Button* door = nullptr;
    engine::UI::Image* symbol = nullptr;
    engine::UI::Image* bonusImg = nullptr;
    engine::Text* tips = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* countText = nullptr;
    std::shared_ptr<const engine::Sprite> money;
    std::shared_ptr<const engine::Sprite> thirdCoin;

    void init(int id);
    void refreshTime();
    void refreshCount();
    // The tap's pulse; `end` runs when it is over.
    void playAnim(std::function<void()> end);
    void Update() override;

    bool counting() const { return needCount; }
    float secondsLeft() const { return gameTime; }
    int cards() const { return count; }

    static void RegisterTemplate();
    static engine::GameObject* Build(engine::GameObject* parent);

  private:
    void OnTap();
    void ShowTime();

    int counts = 0;
    bool needCount = false;
    float perTime = 0;
    float gameTime = 0;
    int count = 0;
    float timer = 0;
    bool pulsing_ = false;
};

}  // namespace RedPacketCumulative
