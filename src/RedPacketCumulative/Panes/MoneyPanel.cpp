/*
 * Shows the ledger's cash text on an optional panel. Awake lists the panel, hides its root and
 * subscribes to money updates; OnEnable calls Init once the ledger is live, and Init decides a
 * single time whether the root appears. OnDestroy takes back the listing and the subscription, so
 * neither is left pointing at a destroyed panel.
 */
#include "RedPacketCumulative/Panes/MoneyPanel.h"

#include <algorithm>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Panes/PaneLedger.h"

namespace RedPacketCumulative {

void MoneyPanel::Awake() {
    InstanceList.push_back(this);
    if (moneyNum)
        moneyNum->set_text("");
    if (engine::GameObject* root = allObj.get())
        root->SetActive(false);
    RedEnvelopeManager::moneyUpdate.AddEventHandler({this, &MoneyPanel::RefreshMoney});
    if (showBtn)
        showBtn->onClick.AddListener([this] { OnOpenWithdrawWindow(); });
}

void MoneyPanel::OnEnable() {
    if (PaneLedger::Live())
        Init();
}

void MoneyPanel::Init() {
    if (isInit)
        return;
    // Set before the configuration is read, so the decision is final: a panel that finds no
    // configuration, or the switch off, stays hidden on later enables too.
    isInit = true;
    const RedEnvelopeManager* ledger = RedEnvelopeManager::Instance();
    engine::GameObject* root = allObj.get();
    if (root && ledger->config && ledger->config->abroad_isGoldPlaneEnable) {
        root->SetActive(true);
        RefreshMoney();
    }
}

void MoneyPanel::RefreshMoney() {
    if (moneyNum)
        moneyNum->set_text(RedEnvelopeManager::Instance()->MoneyString);
}

void MoneyPanel::OnOpenWithdrawWindow() {
    const RedEnvelopeManager* ledger = RedEnvelopeManager::Instance();
    // Reported before the window opens, so the event holds the balances as they were at the tap.
    KozuGames::tracking::DataTrackingManager::Instance()->trackEvent(
        "clickGoldPlane",
        {{"playerId", std::to_string(ledger->PlayerId())},
         {"playerMoney", engine::CSharpFormat::FormatFloat(ledger->PlayerMoney())},
         {"playerMelon", std::to_string(ledger->PlayerMelon())}});
    RedEnvelopeManager::OpenWindow("WithdrawWindow");
}

engine::RectTransform* MoneyPanel::GetRedMoveEndTransform() const {
    // Null when the panel has no button, so callers must check the result.
    return showBtn ? showBtn->transform() : nullptr;
}

void MoneyPanel::OnDestroy() {
    std::erase(InstanceList, this);
    RedEnvelopeManager::moneyUpdate.RemoveEventHandler({this, &MoneyPanel::RefreshMoney});
}

}  // namespace RedPacketCumulative
