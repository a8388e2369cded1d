/*
 * Runs the registrations for the scratch card feature in one call: pictures, then templates, then
 * window classes.
 */
#include "RedPacketCumulative/ScratchCard/ScratchTemplates.h"

#include "Frameworks/UIFramework/GameUIManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchDoor.h"
#include "RedPacketCumulative/ScratchCard/ScratchGameWindow.h"
#include "RedPacketCumulative/ScratchCard/ScratchLook.h"
#include "RedPacketCumulative/ScratchCard/ScratchPanelManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchWindow.h"

namespace RedPacketCumulative {

void ScratchTemplates::Register() {
    // The card's builder fetches these pictures while it runs, so they have to be registered
    // before the first card is built.
    ScratchLook::RegisterSprites();
    ScratchDoor::RegisterTemplate();
    ScratchPanelManager::RegisterTemplate();
    ScratchWindow::RegisterTemplate();
    ScratchGameWindow::RegisterTemplate();
    kozu::uiframework::GameUIManager::RegisterWindowClass<ScratchWindow>();
    kozu::uiframework::GameUIManager::RegisterWindowClass<ScratchGameWindow>();
}

}  // namespace RedPacketCumulative
