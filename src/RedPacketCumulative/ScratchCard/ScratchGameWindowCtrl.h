// The card window's controls: the close button, where the card rests and where it flew
// in from.
#pragma once

#include "Engine/Core/Vector.h"
#include "Frameworks/UIFramework/UICtrlBase.h"

namespace engine {
class RectTransform;
}

namespace RedPacketCumulative {

class ScratchPanelManager;

class ScratchGameWindowCtrl : public kozu::uiframework::UICtrlBase {
  public:
    engine::Button* closeBtn = nullptr;
    engine::RectTransform* goalTrans = nullptr;
    engine::Vector3 enterPos;
    ScratchPanelManager* panels = nullptr;

    void BindControls() override;
};

}  // namespace RedPacketCumulative
