/*
 * Keeps the slot progress in step with the ledger through two events. redEnvelopeOpen reveals the
 * pane if spins are left, and mergeCountUpdate passes the new counts to RefreshCount, which
 * updates the text, bar, hint, button and hand together. RefreshCount also hides the pane once the
 * slot table is used up. A tap on the button goes back to the ledger as SendSlotsMsg.
 */
#include "RedPacketCumulative/Panes/Cumulative.h"

#include <algorithm>
#include <string>

#include "Engine/Core/CSharpFormat.h"
#include "Engine/Tween/Tweener.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Panes/HandAnim.h"
#include "RedPacketCumulative/Panes/PaneLedger.h"

namespace RedPacketCumulative {

void Cumulative::Initialize() {
    if (text)
        text->set_text("");
    if (tips)
        tips->set_text("");
    if (engine::GameObject* root = allObj.get())
        root->SetActive(false);
    if (slots) {
        slots->onClick.AddListener([] {
            if (RedEnvelopeManager* ledger = PaneLedger::Live())
                ledger->SendSlotsMsg();
        });
    }
    Listen(true);
}

// Both Initialize and OnShow subscribe, so the handlers are removed before they are added;
// otherwise one event could call them twice.
void Cumulative::Listen(bool on) {
    const frameworks::Callback<int, int> refresh(this, &Cumulative::RefreshCount);
    const frameworks::Callback<> open(this, &Cumulative::OnRedEnvelopeOpen);
    RedEnvelopeManager::mergeCountUpdate.RemoveEventHandler(refresh);
    RedEnvelopeManager::redEnvelopeOpen.RemoveEventHandler(open);
    if (!on)
        return;
    RedEnvelopeManager::mergeCountUpdate.AddEventHandler(refresh);
    RedEnvelopeManager::redEnvelopeOpen.AddEventHandler(open);
}

void Cumulative::OnShow() {
    Listen(true);
    OnRedEnvelopeOpen();
}

void Cumulative::OnClose() {
    Listen(false);
    if (tween)
        tween->Kill();
}

bool Cumulative::HasSpinsLeft() {
    const RedEnvelopeManager* ledger = PaneLedger::Live();
    // slotCount is compared with the number of table entries: with 3 entries, counts 0 to 2 leave
    // a spin and 3 leaves none.
    return ledger && !ledger->slotPage.empty() &&
           ledger->slotCount < static_cast<int>(ledger->slotPage.size());
}

void Cumulative::OnRedEnvelopeOpen() {
    engine::GameObject* root = allObj.get();
    if (!root || !HasSpinsLeft())
        return;
    // Must come before the refresh, because RefreshCount returns early while the root is inactive.
    root->SetActive(true);
    RefreshCount(RedEnvelopeManager::MergeCount(), RedEnvelopeManager::MaxMergeCount());
}

void Cumulative::RefreshCount(int count, int max) {
    engine::GameObject* root = allObj.get();
    if (!root || !root->activeSelf())
        return;
    if (!HasSpinsLeft()) {
        root->SetActive(false);
        return;
    }
    if (text)
        text->set_text(std::to_string(count) + "/" + std::to_string(max));
    curr = count;
    // No merges needed counts as a full bar.
    const float ratio = max > 0 ? static_cast<float>(count) / static_cast<float>(max) : 1.0f;
    const bool full = ratio >= 1;
    if (value)
        value->set_fillAmount(full ? 1 : ratio);
    if (tips) {
        // At 7 of 10 the hint is given 3 merges left. The lower limit of 0 keeps a count above the
        // maximum from producing a negative number.
        tips->set_text(full ? PaneLedger::Text("可开启")
                            : engine::CSharpFormat::Format(PaneLedger::Text("老虎机次数提示"),
                                                           std::max(max - count, 0)));
    }
    if (slots) {
        slots->set_interactable(full);
        const size_t picture = full ? 0 : 1;
        auto* face = dynamic_cast<engine::UI::Image*>(slots->targetGraphic());
        // The size check keeps the current picture when the list has not been filled.
        if (face && picture < buttons.size())
            face->set_sprite(buttons[picture]);
    }
    if (hand) {
        if (full)
            hand->Show();
        else
            hand->Hide();
    }
    if (!value)
        return;
    const float end = std::min(ratio, 1.0f);
    if (value->fillAmount() < end) {
        if (tween)
            tween->Kill();
        tween = engine::DOFillAmount(value, end, 0.3f);
    } else {
        value->set_fillAmount(end);
    }
}

}  // namespace RedPacketCumulative
