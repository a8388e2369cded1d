// The partner-coin balance on the game screen; a tap opens the cash-out window. Hidden
// until the ledger is live; the landing target of partner-coin fly animations.
#pragma once

#include "RedPacketCumulative/Other/SameParameters.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace RedPacketCumulative {

class ThirdCoinPane : public SameParameters<ThirdCoinPane> {
  public:
    engine::Text* thirdCoinNum = nullptr;
    engine::Button* showBtn = nullptr;

    void OnRedEnvelopeOpen();
    void RefreshThirdCoin();
    void OpenWithdrawWindow();

  protected:
    void Initialize() override;
    void OnShow() override;
    void OnClose() override;

  private:
    void Listen(bool on);
};

}  // namespace RedPacketCumulative
