/*
 * Shows the ledger's third-coin text as it stands, with no currency symbol added. The pane starts
 * blank and hidden; the open event or a later OnShow activates it, and the update event then
 * rewrites the text. Both events are subscribed while the pane is in use and dropped when it
 * closes.
 */
#include "RedPacketCumulative/Panes/ThirdCoinPane.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Panes/PaneLedger.h"

namespace RedPacketCumulative {

void ThirdCoinPane::Initialize() {
    if (thirdCoinNum)
        thirdCoinNum->set_text("");
    if (engine::GameObject* root = allObj.get())
        root->SetActive(false);
    if (showBtn)
        showBtn->onClick.AddListener([this] { OpenWithdrawWindow(); });
    // Subscribed while still hidden, because the ledger may open only later and its event has to
    // reach this pane.
    Listen(true);
}

void ThirdCoinPane::Listen(bool on) {
    const frameworks::Callback<> refresh(this, &ThirdCoinPane::RefreshThirdCoin);
    const frameworks::Callback<> open(this, &ThirdCoinPane::OnRedEnvelopeOpen);
    // Removing first keeps one subscription however often the pane is shown again.
    RedEnvelopeManager::thirdCoinUpdate.RemoveEventHandler(refresh);
    RedEnvelopeManager::redEnvelopeOpen.RemoveEventHandler(open);
    if (!on)
        return;
    RedEnvelopeManager::thirdCoinUpdate.AddEventHandler(refresh);
    RedEnvelopeManager::redEnvelopeOpen.AddEventHandler(open);
}

void ThirdCoinPane::OnShow() {
    Listen(true);
    // The open event may have fired while the pane was closed and unsubscribed, so its handler is
    // run by hand; it does nothing unless the ledger is live.
    OnRedEnvelopeOpen();
}

void ThirdCoinPane::OnClose() {
    Listen(false);
}

void ThirdCoinPane::OnRedEnvelopeOpen() {
    engine::GameObject* root = allObj.get();
    if (!root || !PaneLedger::Live())
        return;
    root->SetActive(true);
    RefreshThirdCoin();
}

void ThirdCoinPane::RefreshThirdCoin() {
    engine::GameObject* root = allObj.get();
    // An inactive root skips the write; the handler that activates it refreshes right afterwards.
    if (!root || !root->activeSelf() || !thirdCoinNum)
        return;
    thirdCoinNum->set_text(RedEnvelopeManager::Instance()->thirdCurString);
}

void ThirdCoinPane::OpenWithdrawWindow() {
    RedEnvelopeManager::OpenWindow("WithdrawWindow");
}

}  // namespace RedPacketCumulative
