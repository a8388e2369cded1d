/*
 * Drives the cash text from two static events: one reveals the pane when the ledger opens, the
 * other rewrites the amount. The update event carries no number, so a refresh reads the ledger's
 * current string. The ledger may already be live when the pane is shown, so OnShow subscribes and
 * then runs the open handler itself.
 */
#include "RedPacketCumulative/Panes/MoneyPane.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Panes/PaneLedger.h"

namespace RedPacketCumulative {

void MoneyPane::Initialize() {
    if (moneyNum)
        moneyNum->set_text("");
    if (engine::GameObject* root = allObj.get())
        root->SetActive(false);
    // Added here and not in Listen, so showing the pane again does not stack a second tap
    // listener.
    if (showBtn)
        showBtn->onClick.AddListener([this] { OpenWithdrawWindow(); });
    Listen(true);
}

void MoneyPane::Listen(bool on) {
    const frameworks::Callback<> refresh(this, &MoneyPane::RefreshMoney);
    const frameworks::Callback<> open(this, &MoneyPane::OnRedEnvelopeOpen);
    // Removing first keeps one subscription however often the pane is shown again.
    RedEnvelopeManager::moneyUpdate.RemoveEventHandler(refresh);
    RedEnvelopeManager::redEnvelopeOpen.RemoveEventHandler(open);
    if (!on)
        return;
    RedEnvelopeManager::moneyUpdate.AddEventHandler(refresh);
    RedEnvelopeManager::redEnvelopeOpen.AddEventHandler(open);
}

void MoneyPane::OnShow() {
    Listen(true);
    OnRedEnvelopeOpen();
}

void MoneyPane::OnClose() {
    Listen(false);
}

void MoneyPane::OnRedEnvelopeOpen() {
    engine::GameObject* root = allObj.get();
    if (!root || !PaneLedger::Live())
        return;
    root->SetActive(true);
    RefreshMoney();
}

void MoneyPane::RefreshMoney() {
    engine::GameObject* root = allObj.get();
    if (!root || !root->activeSelf() || !moneyNum)
        return;
    // With the symbol "$" and the ledger text "1.50" the pane reads "$1.50".
    moneyNum->set_text(PaneLedger::Cash(RedEnvelopeManager::Instance()->MoneyString));
}

void MoneyPane::OpenWithdrawWindow() {
    RedEnvelopeManager::OpenWindow("WithdrawWindow");
}

}  // namespace RedPacketCumulative
