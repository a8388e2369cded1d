// What the panes read from the ledger: whether it is live, and its texts.
#pragma once

#include <string>
#include <string_view>

namespace RedPacketCumulative {

class RedEnvelopeManager;

class PaneLedger {
  public:
    PaneLedger() = delete;

    // The ledger, when it is live (switched on, logged in, a player id); else null.
    static RedEnvelopeManager* Live();
    // The cash layer's display text of `key` ("" without a text table).
    static std::string Text(std::string_view key);
    // The player's currency symbol followed by `amount`.
    static std::string Cash(const std::string& amount);
};

}  // namespace RedPacketCumulative
