// The scratch groups' free cards and restore countdowns as the card list reads them: the
// scratch timers (TimeCountManager) once they are attached to the ledger, else the
// ledger's own lists from the last reply. Attach hands the ledger's lists to the timers
// and points the ledger's scratch hooks at them, so the countdowns run between replies.
#pragma once

namespace RedPacketCumulative {

class ScratchTimers {
  public:
    ScratchTimers() = delete;

    static void Attach();
    static bool Attached();
    // Number of groups in the free-card list.
    static int GroupCount();
    static int FreeCards(int groupId);
    static float RestoreSeconds(int groupId);
};

}  // namespace RedPacketCumulative
