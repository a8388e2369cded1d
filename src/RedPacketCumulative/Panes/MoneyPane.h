// The cash balance on the game screen: the currency symbol and the ledger's cash text;
// a tap opens the cash-out window. Hidden until the ledger is live; the landing target of
// cash fly animations.
#pragma once

#include "RedPacketCumulative/Other/SameParameters.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace RedPacketCumulative {

class MoneyPane : public SameParameters<MoneyPane> {
  public:
    engine::Text* moneyNum = nullptr;
    engine::Button* showBtn = nullptr;

    void OnRedEnvelopeOpen();
    void RefreshMoney();
    void OpenWithdrawWindow();

  protected:
    void Initialize() override;
    void OnShow() override;
    void OnClose() override;

  private:
    void Listen(bool on);
};

}  // namespace RedPacketCumulative
