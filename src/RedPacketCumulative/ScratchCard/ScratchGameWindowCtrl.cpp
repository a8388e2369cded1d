/*
 * Looks up the close button, resting place and panel manager by the node names that
 * ScratchGameWindow::Build gives them; a missing node leaves its pointer null, which the window
 * tests before use.
 */
#include "RedPacketCumulative/ScratchCard/ScratchGameWindowCtrl.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "RedPacketCumulative/ScratchCard/ScratchPanelManager.h"

namespace RedPacketCumulative {

void ScratchGameWindowCtrl::BindControls() {
    if (engine::GameObject* close = gameObject()->Find("Content/CloseBtn"))
        closeBtn = close->GetComponent<engine::Button>();
    if (engine::GameObject* goal = gameObject()->Find("Content/Goal"))
        goalTrans = goal->transform();
    if (engine::GameObject* cards = gameObject()->Find("Content/Cards"))
        panels = cards->GetComponent<ScratchPanelManager>();
}

}  // namespace RedPacketCumulative
