/*
 * Finds the scratch surface below this object once in Awake, inactive children included, and later
 * clears the completed flag before erasing the whole surface, since completion could not be
 * reported again while the flag stood.
 */
#include "RedPacketCumulative/ScratchCard/ScratchCardManager.h"

#include "Engine/Core/GameObject.h"
#include "RedPacketCumulative/ScratchCard/EraseProgress.h"
#include "RedPacketCumulative/ScratchCard/ScratchCard.h"

namespace RedPacketCumulative {

void ScratchCardManager::Awake() {
    Card = gameObject()->GetComponentInChildren<ScratchCard>(true);
    if (Card)
        Progress = Card->gameObject()->GetComponent<EraseProgress>();
}

void ScratchCardManager::RestoreScratchCard() {
    if (!Card)
        return;
    if (Progress)
        Progress->SetCompleted(false);
    Card->FillInstantly();
}

}  // namespace RedPacketCumulative
