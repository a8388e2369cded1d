/*
 * Keeps the melon count on the game screen in step with the ledger through two static events.
 * Initialize blanks and hides the pane but already subscribes, because the open event is what
 * reveals it. Closing drops both subscriptions, so OnShow subscribes again and then rereads the
 * balance to catch up on changes made in between.
 */
#include "RedPacketCumulative/Panes/MelonPane.h"

#include <string>

#include "Engine/UI/Text.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Panes/PaneLedger.h"

namespace RedPacketCumulative {

void MelonPane::Initialize() {
    if (melonNum)
        melonNum->set_text("");
    if (engine::GameObject* root = allObj.get())
        root->SetActive(false);
    Listen(true);
}

void MelonPane::Listen(bool on) {
    const frameworks::Callback<int> refresh(this, &MelonPane::RefreshMelon);
    const frameworks::Callback<> open(this, &MelonPane::OnRedEnvelopeOpen);
    // Initialize and OnShow both subscribe, so the old handlers go first; otherwise one update
    // would run the refresh twice.
    RedEnvelopeManager::melonUpdate.RemoveEventHandler(refresh);
    RedEnvelopeManager::redEnvelopeOpen.RemoveEventHandler(open);
    if (!on)
        return;
    RedEnvelopeManager::melonUpdate.AddEventHandler(refresh);
    RedEnvelopeManager::redEnvelopeOpen.AddEventHandler(open);
}

void MelonPane::OnShow() {
    Listen(true);
    OnRedEnvelopeOpen();
}

void MelonPane::OnClose() {
    Listen(false);
}

void MelonPane::OnRedEnvelopeOpen() {
    engine::GameObject* root = allObj.get();
    RedEnvelopeManager* ledger = PaneLedger::Live();
    if (!root || !ledger)
        return;
    // Must come before the refresh, which skips an inactive root.
    root->SetActive(true);
    RefreshMelon(ledger->PlayerMelon());
}

void MelonPane::RefreshMelon(int num) {
    engine::GameObject* root = allObj.get();
    if (!root || !root->activeSelf() || !melonNum)
        return;
    melonNum->set_text("x" + std::to_string(num));
}

}  // namespace RedPacketCumulative
