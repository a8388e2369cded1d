// A second, plainer cash display (the ledger's cash text without a currency symbol),
// shown only when the configuration enables it (abroad_isGoldPlaneEnable): the first
// time it becomes active while the ledger is live. A tap reports "clickGoldPlane" and
// opens the cash-out window.
#pragma once

#include <vector>

#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/Common/ObjectSlot.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace RedPacketCumulative {

class MoneyPanel : public engine::MonoBehaviour {
  public:
    static inline std::vector<MoneyPanel*> InstanceList;  // live money panels

    frameworks::ObjectSlot<engine::GameObject> allObj;
    engine::Text* moneyNum = nullptr;
    engine::Button* showBtn = nullptr;
    bool isInit = false;

    void Init();
    void RefreshMoney();
    void OnOpenWithdrawWindow();
    // Where cash pictures land on this panel: its button.
    engine::RectTransform* GetRedMoveEndTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace RedPacketCumulative
