// The online-reward button: while it is shown (from the ledger's first redEnvelopeOpen)
// it counts down 120 s of play, shows the time left and a filling ring, and at zero asks
// the ledger for the online reward; when the reward is credited a partner-coin burst flies
// from the button to the partner-coin pane. A tap opens the online reward window.
#pragma once

#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"
#include "Frameworks/UIFramework/FEvent.h"

namespace engine {
class Button;
class Text;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class TimeGold : public KozuGames::Singleton::SingletonComponent<TimeGold> {
  public:
    // The ring's fill after each second.
    static inline kozu::uiframework::FEvent<float> onProgress;

    float perTime = 120;
    float gameTime = 120;  // seconds left in the current period
    float timer = 0;
    engine::Button* timeBtn = nullptr;
    engine::UI::Image* progress = nullptr;
    engine::Text* GameCountTimeText = nullptr;

    void handleReceive();
    void OnRedEnvelopeOpen();
    void timeBtnHandle();

    // One frame of `deltaSeconds`.
    void Tick(float deltaSeconds);
    void Update() override;
    void OnDestroy() override;

  protected:
    void AwakeValidly() override;
};

}  // namespace RedPacketCumulative
