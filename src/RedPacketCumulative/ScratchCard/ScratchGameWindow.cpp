/*
 * Runs the card window from the first card to the close. Loading subscribes to the ledger's events
 * and renders a panel for the current group; each later card comes through refreshPage, which
 * takes the same path. renderPage places the panel at the tapped door and handleEnterAnim flies it
 * to its goal. Closing either reverses that flight or, once a further card has been dealt, shuts
 * the window at once. ctrl->enterPos, set on the way in, is the target on the way out.
 */
#include "RedPacketCumulative/ScratchCard/ScratchGameWindow.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/UIFramework/GameUIManager.h"
#include "Frameworks/UIFramework/UIPanelLayout.h"
#include "RedPacketCumulative/Localization/ArabicManager.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchGameWindowCtrl.h"
#include "RedPacketCumulative/ScratchCard/ScratchPanel.h"
#include "RedPacketCumulative/ScratchCard/ScratchPanelManager.h"

namespace RedPacketCumulative {

using frameworks::ui::WindowArt;
using kozu::uiframework::GameUIManager;

namespace {

// Animates the height only, passing the current width back unchanged. It takes kMoveSeconds, as
// the panel's flight does, so both end together.
std::shared_ptr<engine::Tweener> TweenHeight(engine::UI::Image* image, float height) {
    return engine::DOSizeDelta(image->rectTransform(),
                               {image->rectTransform()->sizeDelta().x, height},
                               ScratchGameWindow::kMoveSeconds);
}

}  // namespace

void ScratchGameWindow::OnLoadSuccess() {
    ctrl = dynamic_cast<ScratchGameWindowCtrl*>(CtrlBase());
    if (ctrl && ctrl->closeBtn)
        ctrl->closeBtn->onClick.AddListener([this] { handleClose(); });
    // The ledger's handlers are static and outlive this window, so a subscription left in place
    // would call into a window that is gone.
    nextListener_ =
        RedEnvelopeManager::nextScratchHandler.Subscribe({this, &ScratchGameWindow::refreshPage});
    closeListener_ =
        RedEnvelopeManager::controlCloseHandler.Subscribe({this, &ScratchGameWindow::controlClose});
    // Released on close, and with the panel should it go without a close.
    if (ctrl) {
        ctrl->AutoRelease(nextListener_);
        ctrl->AutoRelease(closeListener_);
    }
    renderPage();
    WindowBase::OnLoadSuccess();
    if (ctrl && ArabicManager::IsArabic() && ctrl->rect)
        ArabicManager::flipFamily(ctrl->rect->transform());
}

void ScratchGameWindow::OnClose() {
    if (nextListener_)
        nextListener_->Release();
    if (closeListener_)
        closeListener_->Release();
    nextListener_.reset();
    closeListener_.reset();
    WindowBase::OnClose();
}

// Does nothing without controls or a panel manager. When no panel is generated, _panel is null and
// handleClose then closes without an animation.
void ScratchGameWindow::renderPage() {
    if (!ctrl || !ctrl->panels)
        return;
    _panel = ctrl->panels->generatePanel(RedEnvelopeManager::Instance()->scratchParams.groupId);
    if (!_panel)
        return;
    // openPos is in world units while the panel is placed in its parent's space, so it is
    // converted first. The z is set to 0 to keep the card in the parent's plane.
    engine::RectTransform* parent = _panel->transform()->parent();
    const engine::Vector2 local = parent->InverseTransformPoint({openPos.x, openPos.y});
    ctrl->enterPos = {local.x, local.y, 0};
    _panel->transform()->set_localPosition(ctrl->enterPos);
    if (_panel->bg)
        _panel->bg->set_fillAmount(0.5f);
    // Clipping stays off while the card is open; handleCloseAnim turns it on again when the card
    // is back at its door.
    if (auto* mask = _panel->GetComponent<engine::RectMask2D>())
        mask->set_enabled(false);
    handleEnterAnim();
}

// Hides the close button and the scratch area for the flight, so the card can be neither scratched
// nor sent back before it has landed.
void ScratchGameWindow::handleEnterAnim() {
    if (ctrl->closeBtn)
        ctrl->closeBtn->gameObject()->SetActive(false);
    if (_panel->scratchArea)
        _panel->scratchArea->SetActive(false);
    const engine::Vector3 goal =
        ctrl->goalTrans ? ctrl->goalTrans->localPosition() : engine::Vector3{};
    // The callback needs the panel this flight belongs to; _panel may already point to the next
    // card when the tween ends.
    ScratchPanel* panel = _panel;
    if (panel->bg)
        TweenHeight(panel->bg, kOpenHeight);
    engine::DOLocalMove(panel->transform(), goal, kMoveSeconds)
        ->SetTarget(panel->gameObject())
        .OnComplete([this, panel] {
            if (panel->scratchArea)
                panel->scratchArea->SetActive(true);
            if (ctrl->closeBtn)
                ctrl->closeBtn->gameObject()->SetActive(true);
            // Flipping waits until the new card has landed, so the old one stays in view beneath
            // it during the flight.
            ctrl->panels->flipPage();
        });
}

void ScratchGameWindow::refreshPage() {
    // Stays set for the rest of this window's life, so after a second card handleClose no longer
    // plays the flight back.
    isAutoNextCard = true;
    renderPage();
}

// ScratchPanel drives this: its init sends true, and progress that rounds to at least 1 percent
// sends false.
void ScratchGameWindow::controlClose(bool show) {
    if (ctrl && ctrl->closeBtn)
        ctrl->closeBtn->gameObject()->SetActive(show);
}

void ScratchGameWindow::handleClose() {
    if (isAutoNextCard || !_panel) {
        GameUIManager::GetInstance()->CloseUI<ScratchGameWindow>();
        return;
    }
    handleCloseAnim();
}

// Expects _panel to be set, which handleClose checks. ctrl needs no check of its own, since
// renderPage sets _panel only after testing it.
void ScratchGameWindow::handleCloseAnim() {
    if (ctrl->closeBtn)
        ctrl->closeBtn->gameObject()->SetActive(false);
    if (_panel->scratchArea)
        _panel->scratchArea->SetActive(false);
    ScratchPanel* panel = _panel;
    if (panel->bg)
        TweenHeight(panel->bg, kClosedHeight);
    engine::DOLocalMove(panel->transform(), ctrl->enterPos, kMoveSeconds)
        ->SetTarget(panel->gameObject())
        .OnComplete([panel] {
            if (auto* mask = panel->GetComponent<engine::RectMask2D>())
                mask->set_enabled(true);
            // The window closes only here, at the end of the flight; closing earlier would cut the
            // animation short.
            GameUIManager::GetInstance()->CloseUI<ScratchGameWindow>();
        });
}

void ScratchGameWindow::RegisterTemplate() {
    engine::Resources::RegisterTemplate(std::string("UI/") + kName, &ScratchGameWindow::Build);
}

// The node names Goal, Cards and CloseBtn must match the paths in
// ScratchGameWindowCtrl::BindControls, or the controls stay null.
engine::GameObject* ScratchGameWindow::Build(engine::GameObject* parent) {
    kozu::uiframework::UIPanelLayout layout(parent, kName);
    WindowArt::Node(layout.content, "Goal", {0, -60}, {10, 10});
    engine::GameObject* cards = WindowArt::Node(layout.content, "Cards", {0, 0}, {1080, 1920});
    cards->AddComponent<ScratchPanelManager>();
    engine::GameObject* close =
        WindowArt::ImageNode(layout.content, "CloseBtn", WindowArt::Close, {400, 780}, {120, 120})
            ->gameObject();
    close->AddComponent<engine::Button>();
    auto* c = layout.root->AddComponent<ScratchGameWindowCtrl>();
    c->m_UseMask = true;
    c->WindowPriority = kozu::uiframework::EWindowPriority::UILayer30;
    c->rect = layout.content;
    return layout.root;
}

}  // namespace RedPacketCumulative
