/*
 * Runs the card list window from load to close. Loading wires the close button, attaches the
 * timers, has the controls make one door per group, and then subscribes to the ledger's refresh
 * event. Closing ends that subscription. Build lays out the nodes that the controls later look up
 * by name.
 */
#include "RedPacketCumulative/ScratchCard/ScratchWindow.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/UIPanelLayout.h"
#include "RedPacketCumulative/Localization/ArabicManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchLook.h"
#include "RedPacketCumulative/ScratchCard/ScratchTimers.h"
#include "RedPacketCumulative/ScratchCard/ScratchWindowCtrl.h"

namespace RedPacketCumulative {

using frameworks::ui::WindowArt;
using kozu::uiframework::GameUIManager;

void ScratchWindow::OnLoadSuccess() {
    auto* ctrl = dynamic_cast<ScratchWindowCtrl*>(CtrlBase());
    if (ctrl && ctrl->closeBtn) {
        ctrl->closeBtn->onClick.AddListener(
            [] { GameUIManager::GetInstance()->CloseUI<ScratchWindow>(); });
    }
    // Comes before renderPage, so the group count and the doors already draw on the timers where
    // these are available.
    ScratchTimers::Attach();
    renderPage();
    // The callback keeps the raw ctrl pointer, so the subscription must end no later than the
    // controls do.
    refreshListener_ =
        RedEnvelopeManager::refreshScratchWindow.Subscribe(frameworks::Callback<>([ctrl] {
            if (ctrl)
                ctrl->refresh();
        }));
    if (ctrl)
        ctrl->AutoRelease(refreshListener_);
    WindowBase::OnLoadSuccess();
    // Done after renderPage, when the doors already hang under rect and can be mirrored with the
    // rest.
    if (ctrl && ctrl->rect && ArabicManager::IsArabic())
        ArabicManager::flipFamily(ctrl->rect->transform());
}

void ScratchWindow::OnClose() {
    // The handle is empty if loading never got as far as subscribing.
    if (refreshListener_)
        refreshListener_->Release();
    refreshListener_.reset();
    WindowBase::OnClose();
}

void ScratchWindow::renderPage() {
    auto* ctrl = dynamic_cast<ScratchWindowCtrl*>(CtrlBase());
    if (!ctrl)
        return;
    const int n = ScratchTimers::GroupCount();
    for (int id = 1; id <= n; ++id)
        ctrl->init(id);
}

void ScratchWindow::RegisterTemplate() {
    engine::Resources::RegisterTemplate(std::string("UI/") + kName, &ScratchWindow::Build);
}

engine::GameObject* ScratchWindow::Build(engine::GameObject* parent) {
    kozu::uiframework::UIPanelLayout layout(parent, kName);
    engine::GameObject* card =
        WindowArt::CardWithTitle(layout.content, {0, 0}, {1000, 1500}, ScratchLook::Text("刮刮卡"));
    // ScratchWindowCtrl::BindControls finds Doors and CloseBtn by path, so a rename here needs the
    // same change there.
    WindowArt::Node(card, "Doors", {0, -60}, {940, 1200});
    WindowArt::ImageNode(card, "CloseBtn", WindowArt::Close, {440, 700}, {110, 110})
        ->gameObject()
        ->AddComponent<engine::Button>();
    auto* ctrl = layout.root->AddComponent<ScratchWindowCtrl>();
    ctrl->m_UseMask = true;
    ctrl->WindowPriority = kozu::uiframework::EWindowPriority::UILayer20;
    ctrl->rect = layout.content;
    return layout.root;
}

}  // namespace RedPacketCumulative
