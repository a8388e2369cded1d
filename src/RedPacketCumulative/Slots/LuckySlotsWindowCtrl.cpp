/*
 * Collects the three reels, counts their stops and, after the last one, swaps this window for the
 * prize window following a short pause.
 */
#include "RedPacketCumulative/Slots/LuckySlotsWindowCtrl.h"

#include "Engine/Core/GameObject.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Slots/LuckySlotsWindow.h"
#include "RedPacketCumulative/Slots/ScrollToDraw.h"

namespace RedPacketCumulative {

void LuckySlotsWindowCtrl::BindControls() {
    scrolls.clear();
    for (int i = 0; i < 3; ++i) {
        if (engine::GameObject* reel =
                gameObject()->Find(("Content/Card/Reels/Reel" + std::to_string(i)).c_str()))
            scrolls.push_back(reel->GetComponent<ScrollToDraw>());
    }
}

void LuckySlotsWindowCtrl::TurnOver() {
    // Holds the count before this stop, so the third call sees 2 and starts the close. This relies
    // on each reel reporting once.
    const int before = scrollCount++;
    if (before >= 2)
        StartCoroutine(WaitClose());
}

engine::Routine LuckySlotsWindowCtrl::WaitClose() {
    co_await engine::WaitForSeconds(kHandOverSeconds);
    kozu::uiframework::GameUIManager::GetInstance()->CloseUI<LuckySlotsWindow>();
    RedEnvelopeManager::OpenWindow("ReceiveWindow");
}

}  // namespace RedPacketCumulative
