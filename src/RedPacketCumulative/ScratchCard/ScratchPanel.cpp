/*
 * Runs one dealt card from its first scratch to the claim. init copies the card's parameters from
 * the ledger and fills the pictures and the symbol grid. Progress events then hide the close
 * button and, past the reveal threshold, have the manager erase the rest; the completion event
 * shows the reward and sends the claim once. The erase events are static and name no sender, so
 * each panel checks its own surface's EraseProgress before acting.
 */
#include "RedPacketCumulative/ScratchCard/ScratchPanel.h"

#include <cmath>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "RedPacketCumulative/Localization/ArabicManager.h"
#include "RedPacketCumulative/ScratchCard/EraseProgress.h"
#include "RedPacketCumulative/ScratchCard/ScratchCardArea.h"
#include "RedPacketCumulative/ScratchCard/ScratchCardManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchLook.h"

namespace RedPacketCumulative {

int ScratchPanel::RoundedPercent(float share) {
    // Through double so 0.8f (0.800000011...) reads 80, and halves go to even.
    const double scaled = static_cast<double>(share) * 100.0;
    // Rounding to four decimals first removes the float noise that would spoil an exact half. A
    // share of 0.125 gives 12.5 and then 12, the even neighbour.
    const double nearest = std::round(scaled * 1e4) / 1e4;
    return static_cast<int>(std::nearbyint(nearest));
}

void ScratchPanel::Awake() {
    AutoRelease(RedEnvelopeManager::scratchProgressHandler.Subscribe(
        {this, &ScratchPanel::OnEraseProgress}));
    AutoRelease(RedEnvelopeManager::scratchCompleteHandler.Subscribe(
        {this, &ScratchPanel::onEraseComplete}));
}

void ScratchPanel::init(int id) {
    groupId = id;
    // mirrored_ keeps a repeated init from flipping the flag a second time.
    if (!mirrored_ && ArabicManager::IsArabic() && startFlag) {
        mirrored_ = true;
        ArabicManager::flipFamily(startFlag->transform());
    }
    // A copy, so the reward and the claim keep this card's values even if the ledger moves on to
    // the next card.
    params_ = RedEnvelopeManager::Instance()->scratchParams;
    const auto& pages = RedEnvelopeManager::Instance()->scratchInfoPage;
    if (id >= 1 && static_cast<size_t>(id) <= pages.size()) {
        const ScratchInfoTemplate& info = pages[static_cast<size_t>(id - 1)];
        if (symbol)
            symbol->set_sprite(
                ScratchLook::SymbolPicture(id, info.goodIconId < 5 ? 4 : info.goodIconId));
        if (info.displayRewardType == 3) {
            if (bonusImg)
                bonusImg->set_sprite(thirdCoin);
            if (tips)
                tips->set_text(std::to_string(info.displayRewardNum));
        } else if (info.displayRewardType == 1) {
            if (bonusImg)
                bonusImg->set_sprite(money);
            if (tips)
                tips->set_text(ScratchLook::Currency() + std::to_string(info.displayRewardNum));
        }
    }
    if (bg)
        bg->set_sprite(ScratchLook::GroupPicture(id));
    if (scratchArea) {
        // Passing true includes inactive children, so the grid is filled even while the area is
        // hidden for the flight in.
        if (auto* area = scratchArea->GetComponentInChildren<ScratchCardArea>(true))
            area->FillGrid(id, params_.goodsList);
    }
    RedEnvelopeManager::controlCloseHandler.BroadCastEvent(true);
}

void ScratchPanel::OnEraseProgress(float share) {
    if (claimed_)
        return;
    const int percent = RoundedPercent(share);
    // The close button goes as soon as the share rounds to 1 percent: 0.004 gives 0 and leaves it,
    // 0.006 gives 1 and hides it.
    if (percent > 0)
        RedEnvelopeManager::controlCloseHandler.BroadCastEvent(false);
    // From kRevealPercent on, the player need not scratch the rest. This only erases the surface;
    // the claim waits for the completion event.
    if (percent >= kRevealPercent && scratchArea) {
        if (auto* manager = scratchArea->GetComponent<ScratchCardManager>()) {
            // Only this card's own surface, and only while it is not finished.
            if (manager->Progress && !manager->Progress->IsCompleted() &&
                manager->Progress->LastProgress() == share)
                manager->RestoreScratchCard();
        }
    }
}

// Completion of any surface arrives here, so a panel whose own Progress is unfinished ignores it.
// That relies on the completed flag being set before the event is sent.
void ScratchPanel::onEraseComplete() {
    if (claimed_)
        return;
    if (scratchArea) {
        auto* manager = scratchArea->GetComponent<ScratchCardManager>();
        if (manager && manager->Progress && !manager->Progress->IsCompleted())
            return;  // another card's surface
    }
    // Set before rendering and sending, so a further completion event cannot claim the same card
    // again.
    claimed_ = true;
    renderRewardPage();
    RedEnvelopeManager::Instance()->SendReceive(4, params_.groupId, 0, params_.cardType);
}

void ScratchPanel::renderRewardPage() {
    if (startFlag)
        startFlag->SetActive(false);
    if (endFlag)
        endFlag->SetActive(true);
    // Must run before the end of this method, where endGoodsImg is resized only if this call left
    // it active.
    checkCardType(params_);
    if (moneyPlane)
        moneyPlane->SetActive(false);
    if (thirdPlane)
        thirdPlane->SetActive(false);
    std::string text;
    if (params_.bonusType == 3) {
        // The cast drops any fraction, so 12.7 shows as 12; the cash branch formats the value with
        // its decimals.
        text = std::to_string(static_cast<int64_t>(params_.bounsNum));
        if (thirdPlane)
            thirdPlane->SetActive(true);
    } else if (params_.bonusType == 1) {
        text = ScratchLook::Currency() + engine::CSharpFormat::FormatFloat(params_.bounsNum);
        if (moneyPlane)
            moneyPlane->SetActive(true);
    } else {
        text = ScratchLook::Text("未匹配");
    }
    if (bonusNumText)
        bonusNumText->set_text(text);
    if (endGoodsImg && endGoodsImg->gameObject()->activeSelf())
        endGoodsImg->SetNativeSize();
}

// cardType doubles as the winning symbol's id: it is passed to signRewardGrid to highlight the
// matching cells. With 0 both pictures are hidden and no cell is marked. Symbol 4 also shows its
// own picture beside the bonus.
void ScratchPanel::checkCardType(const ScratchParams& p) {
    if (p.cardType == 0) {
        if (endGoodsImg)
            endGoodsImg->gameObject()->SetActive(false);
        if (endBonusImg)
            endBonusImg->gameObject()->SetActive(false);
        return;
    }
    if (endGoodsImg) {
        endGoodsImg->gameObject()->SetActive(p.cardType == 4);
        if (p.cardType == 4)
            endGoodsImg->set_sprite(ScratchLook::SymbolPicture(groupId, 4));
    }
    if (endBonusImg) {
        endBonusImg->gameObject()->SetActive(true);
        // Every bonus type other than 1 gets the coin picture here, not just type 3.
        endBonusImg->set_sprite(p.bonusType == 1 ? money : thirdCoin);
    }
    if (scratchArea) {
        if (auto* area = scratchArea->GetComponentInChildren<ScratchCardArea>(true))
            area->signRewardGrid(p.cardType);
    }
}

void ScratchPanel::beforeDestroy() {
    RemoveAllListener();
}

void ScratchPanel::OnDestroy() {
    UIFEventAutoRelease::OnDestroy();
}

}  // namespace RedPacketCumulative
