// The erased share of a scratch surface and what it tells the cash layer: after each
// change the share p (0 ... 1) goes out as RedEnvelopeManager::scratchProgressHandler(p),
// or, when p is exactly 1 in erase mode, scratchCompleteHandler goes out once and the
// progress is completed; a completed progress says nothing more.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace RedPacketCumulative {

class EraseProgress : public engine::MonoBehaviour {
  public:
    bool IsCompleted() const { return completed_; }
    void SetCompleted(bool completed) { completed_ = completed; }
    float LastProgress() const { return lastProgress_; }

    // Returns true when this report completed the surface.
    bool Report(float share, bool eraseMode);

  private:
    bool completed_ = false;
    float lastProgress_ = 0;
};

}  // namespace RedPacketCumulative
