// Registers the cash layer's object templates of its timers and fly animations,
// "TimeCountManager" and "RedPacketRedMoveManager", with engine::Resources. The app and
// the scene assembly call it once at start, before the first use.
#pragma once

namespace RedPacketCumulative {

class CashLayerTemplates {
  public:
    CashLayerTemplates() = delete;
    static void Register();
};

}  // namespace RedPacketCumulative
