// The melon balance on the game screen ("x12"). Hidden until the ledger is live; the
// landing target of melon fly animations.
#pragma once

#include "RedPacketCumulative/Other/SameParameters.h"

namespace engine {
class Text;
}

namespace RedPacketCumulative {

class MelonPane : public SameParameters<MelonPane> {
  public:
    engine::Text* melonNum = nullptr;

    void OnRedEnvelopeOpen();
    void RefreshMelon(int num);

  protected:
    void Initialize() override;
    void OnShow() override;
    void OnClose() override;

  private:
    void Listen(bool on);
};

}  // namespace RedPacketCumulative
