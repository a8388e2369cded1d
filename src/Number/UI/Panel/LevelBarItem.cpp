/*
 * Plays each change of the level bar as one tween sequence that replaces the one before.
 */
#include "Number/UI/Panel/LevelBarItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/Text.h"

namespace Number {

void LevelBarItem::SetLevel(int currLevel, float percent) {
    if (_sq)
        _sq->Kill();
    _sq = engine::DOTween::Sequence();
    // _level is 0 until the first call, so the first show skips the fill-up.
    if (_level != 0 && _level < currLevel) {
        _sq->Append(engine::DOSizeDelta(bar, {maxLength, height}, 0.1f));
        _sq->AppendCallback([this] { bar->set_sizeDelta({minLength, height}); });
    }
    // Queued, so after a rise the labels change once the bar has been reset.
    _sq->AppendCallback([this, currLevel] {
        if (left)
            left->set_text(std::to_string(currLevel));
        if (right)
            right->set_text(std::to_string(currLevel + 1));
    });
    // More than a level's worth (one level-up per gain) still ends at the bar's end.
    const float fill = std::isfinite(percent) ? std::clamp(percent, 0.0f, 1.0f) : 0.0f;
    // With the default lengths, a fill of 0.5 gives 48 + 744 * 0.5 = 420.
    _sq->Append(
        engine::DOSizeDelta(bar, {minLength + (maxLength - minLength) * fill, height}, 0.2f));
    _sq->SetTarget(gameObject());
    _level = currLevel;
}

}  // namespace Number
