/*
 * Resets the hammer and the smoke, then inserts the scene's tweens and callbacks into the caller's
 * sequence at fixed times. The callbacks capture this, so the item has to outlive that sequence.
 */
#include "Number/Anim/HammerAnimItem.h"

#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/Image.h"
#include "Number/Game/BoardOutlets.h"

namespace Number {

using namespace engine;

float HammerAnimItem::Anim(Sequence& sq, Vector2 pos) {
    RectTransform* hammerRect = hammer->rectTransform();
    rect->SetAsLastSibling();
    // From here on the starting state is restored, since an earlier run may have left the smoke
    // visible or the hammer turned.
    smoke->SetActive(false);
    smokeRect->set_anchoredPosition(pos);
    rect->set_anchoredPosition(pos + kOffset);
    hammer->set_color(Color(1, 1, 1, 0));
    hammerRect->set_localEulerAngles({0, 0, 0});

    sq.Insert(0.0f, DOFade(hammer, 1, 0.4f));
    sq.Insert(0.8f, DOLocalRotate(hammerRect, {0, 0, -25}, 0.2f));
    auto strike = DOLocalRotate(hammerRect, {0, 0, 60}, 0.2f);
    strike->SetEase(Ease::InCubic);
    sq.Insert(1.0f, strike);
    sq.Insert(1.2f, DOLocalRotate(hammerRect, {0, 0, 0}, 0.2f));
    sq.InsertCallback(1.2f, [this] {
        // Drawn over the tiles, under the hammer.
        smoke->transform()->SetAsLastSibling();
        rect->SetAsLastSibling();
        smoke->SetActive(true);
        BoardOutlets& outlets = BoardOutlets::Current();
        if (outlets.vibrate)
            outlets.vibrate(30);
        if (outlets.playSound)
            outlets.playSound(BoardSound::PopOne);
    });
    sq.Insert(1.4f, DOFade(hammer, 0, 0.4f));
    sq.InsertCallback(2.0f, [this] { smoke->SetActive(false); });
    // 1.2 + 0.2 = 1.4 s, when the hammer is upright again and starts to fade.
    return kStrikeSeconds;
}

}  // namespace Number
