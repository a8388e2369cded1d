// The card list's controls: the doors' parent, the door template and the close button.
#pragma once

#include <vector>

#include "Frameworks/UIFramework/UICtrlBase.h"

namespace RedPacketCumulative {

class ScratchDoor;

class ScratchWindowCtrl : public kozu::uiframework::UICtrlBase {
  public:
    engine::GameObject* content = nullptr;
    const char* scratchDoorPrb = "ScratchDoor";
    engine::Button* closeBtn = nullptr;
    std::vector<ScratchDoor*> doors;

    void BindControls() override;
    // One door per group of the free-card list, ids 1 ... n, two to a row.
    void init(int id);
    void refresh();
};

}  // namespace RedPacketCumulative
