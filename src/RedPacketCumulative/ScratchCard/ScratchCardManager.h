// Sets up a card's scratch surface (the ScratchCard and its EraseProgress on the same
// object) and reveals it on demand.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace RedPacketCumulative {

class EraseProgress;
class ScratchCard;

class ScratchCardManager : public engine::MonoBehaviour {
  public:
    ScratchCard* Card;
    EraseProgress* Progress;

    ScratchCardManager() : Card(nullptr), Progress(nullptr) {}
    void Awake() override;
    // Not completed any more, and the whole surface erased at once, so the next
    // computation reports completion.
    void RestoreScratchCard();
};

}  // namespace RedPacketCumulative
