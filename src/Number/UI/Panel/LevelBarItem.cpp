/*
 * Animates the level bar as one tween sequence, so labels and width change in step order.
 */
#include "Number/UI/Panel/LevelBarItem.h"

#include <string>

#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/Text.h"

namespace Number {

void LevelBarItem::SetLevel(int currLevel, float percent) {
    // Two live sequences would fight over the bar's width.
    if (_sq)
        _sq->Kill();
    _sq = engine::DOTween::Sequence();
    // Level 0 means nothing was shown yet, so the first call skips the fill.
    if (_level != 0 && _level < currLevel) {
        _sq->Append(engine::DOSizeDelta(bar, {maxLength, height}, 0.1f));
        _sq->AppendCallback([this] { bar->set_sizeDelta({minLength, height}); });
    }
    _sq->AppendCallback([this, currLevel] {
        if (left)
            left->set_text(std::to_string(currLevel));
        if (right)
            right->set_text(std::to_string(currLevel + 1));
    });
    // With the default lengths, percent 0.5 gives 48 + 744 * 0.5 = 420.
    _sq->Append(
        engine::DOSizeDelta(bar, {minLength + (maxLength - minLength) * percent, height}, 0.2f));
    _sq->SetTarget(gameObject());
    _level = currLevel;
}

}  // namespace Number
