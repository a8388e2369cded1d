// Registers the scratch cards' pictures and templates: the card list, its door, the card
// window and its card.
#pragma once

namespace RedPacketCumulative {

class ScratchTemplates {
  public:
    ScratchTemplates() = delete;
    // Also registers the window classes, so the ledger opens them by name.
    static void Register();
};

}  // namespace RedPacketCumulative
