/*
 * Forwards the erased share to the cash layer's events until the surface is complete.
 */
#include "RedPacketCumulative/ScratchCard/EraseProgress.h"

#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace RedPacketCumulative {

bool EraseProgress::Report(float share, bool eraseMode) {
    if (completed_)
        return false;
    lastProgress_ = share;
    // Only an exact 1 completes: 0.99 goes out as progress, and so does 1 in restore mode.
    if (eraseMode && share == 1.0f) {
        // Set before the broadcast, so a handler that reports again is ignored.
        completed_ = true;
        RedEnvelopeManager::scratchCompleteHandler.BroadCastEvent();
        return true;
    }
    RedEnvelopeManager::scratchProgressHandler.BroadCastEvent(share);
    return false;
}

}  // namespace RedPacketCumulative
