/*
 * Drives the hand with one endless tween sequence that Show starts and Hide ends.
 */
#include "RedPacketCumulative/Panes/HandAnim.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/Sequence.h"

namespace RedPacketCumulative {

void HandAnim::Press(bool press) {
    if (hand1)
        hand1->SetActive(!press);
    if (hand2)
        hand2->SetActive(press);
}

void HandAnim::Show() {
    if (sq)
        sq->Kill();
    sq = engine::DOTween::Sequence();
    sq->AppendCallback([this] { Press(false); });
    // Even steps press and odd steps release, so each round ends on the open hand, which then
    // stays through the pause.
    for (int i = 0; i < 4; ++i) {
        const bool press = i % 2 == 0;
        sq->AppendInterval(0.1f).AppendCallback([this, press] { Press(press); });
    }
    sq->AppendInterval(0.3f);
    sq->SetLoops(-1, engine::LoopType::Restart);
    sq->SetLink(gameObject());
}

void HandAnim::Hide() {
    if (sq)
        sq->Kill();
    // Dropping the sequence makes Playing return false until the next Show.
    sq.reset();
    if (hand1)
        hand1->SetActive(false);
    if (hand2)
        hand2->SetActive(false);
}

bool HandAnim::Playing() const {
    return sq && sq->IsActive();
}

void HandAnim::OnDestroy() {
    // The callbacks use this, so they must stop with the component.
    if (sq)
        sq->Kill();
}

}  // namespace RedPacketCumulative
