/*
 * Starts one linear scale tween that reverses endlessly; a full breath takes twice animDuration,
 * 2.4 seconds at the default.
 */
#include "Frameworks/KozuGames/Utils/ImageAnim.h"

#include "Engine/Tween/TransformShortcuts.h"

namespace KozuGames::Utils {

void ImageAnim::Start() {
    if (currAnimType != AnimType::HuXi)
        return;
    engine::DOScale(transform(), animValue, animDuration)
        ->SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace KozuGames::Utils
