/*
 * Erases a picture by clearing the alpha of pixels in a private copy and showing that copy in
 * place of the source sprite. Start must find an image with a sprite, since the pixel counts and
 * the copy come from it; until then erasing does nothing. Pointer events lead to EraseAt, which
 * counts the newly cleared pixels and ends the round once the share is large enough. reset begins
 * a new round from the untouched source.
 */
#include "RedPacketCumulative/ScratchCard/EraseHandler.h"

#include <cmath>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"

namespace RedPacketCumulative {

void EraseHandler::Start() {
    if (!eraseImage)
        eraseImage = gameObject()->GetComponent<engine::UI::Image>();
    if (!eraseImage || !eraseImage->sprite())
        return;
    otiginal = eraseImage->sprite();
    textureWidth = otiginal->pixels().width;
    textureHeight = otiginal->pixels().height;
    textureLength = textureWidth * textureHeight;
    engine::Debug::Log("EraseHandler texture " + std::to_string(textureWidth) + "x" +
                       std::to_string(textureHeight));
    // A callback set before Start is kept; only an empty one gets the default restart.
    if (!eraseFinishEvent)
        eraseFinishEvent = [this] { reset(); };
    reset();
}

void EraseHandler::reset() {
    if (!otiginal)
        return;
    // Copies the source pixels, so erasing leaves the original intact for the next reset.
    eraseTexture = otiginal->pixels();
    eraseLength = 0;
    isFinish = false;
    isClicked = false;
    eraseImage->set_enabled(true);
    ShowCopy();
}

void EraseHandler::ShowCopy() {
    // The sprite gets its own copy of the pixels, so later erasing shows up only after another
    // call here.
    eraseImage->set_sprite(std::make_shared<engine::Sprite>(
        otiginal->name() + "#erased", std::make_shared<const engine::Image>(eraseTexture)));
}

float EraseHandler::ErasedShare() const {
    if (textureLength <= 0)
        return 0;
    // With 896 of 1000 pixels erased, 89.6 rounds to 90 and the share is 0.90, so a limit of 0.9
    // is met slightly before 90 percent.
    return static_cast<float>(
        std::nearbyint(static_cast<double>(eraseLength) / textureLength * 100.0) / 100.0);
}

int EraseHandler::EraseAt(engine::Vector2 screen) {
    if (isFinish || !eraseImage || textureLength <= 0)
        return 0;
    // Stored even when nothing gets cleared, as OnDrag measures its distance from the last
    // attempt.
    lastPoint = screen;
    const engine::Rect r = eraseImage->rectTransform()->rect();
    const engine::Vector2 local = eraseImage->rectTransform()->InverseTransformPoint(screen);
    // Local units to texture pixels (rows of the picture run top to bottom).
    const float sx = r.width > 0 ? textureWidth / r.width : 1;
    const float sy = r.height > 0 ? textureHeight / r.height : 1;
    const int px = static_cast<int>(std::floor((local.x - r.x) * sx));
    // Flips the row, since local y grows upwards: in a picture 100 pixels high, the bottom edge
    // gives row 99. Points outside give rows or columns out of range, which the loops skip.
    const int py = textureHeight - 1 - static_cast<int>(std::floor((local.y - r.y) * sy));
    int cleared = 0;
    for (int j = -brushRadius; j <= brushRadius; ++j) {
        const int y = py + j;
        if (y < 0 || y >= textureHeight)
            continue;
        for (int i = -brushRadius; i <= brushRadius; ++i) {
            const int x = px + i;
            // Keeps the brush round: with radius 50 the offset (30, 40) gives 2500 and is cleared,
            // while (31, 40) gives 2561 and is not.
            if (x < 0 || x >= textureWidth || i * i + j * j > brushRadius * brushRadius)
                continue;
            uint8_t& alpha = eraseTexture.rgba[(static_cast<size_t>(y) * textureWidth + x) * 4 + 3];
            // Pixels already clear are not counted again, so rubbing the same spot does not raise
            // the share.
            if (alpha != 0) {
                alpha = 0;
                ++cleared;
            }
        }
    }
    if (cleared == 0)
        return 0;
    eraseLength += cleared;
    ShowCopy();
    if (ErasedShare() >= finishPercent) {
        // The state is settled before the callback runs, because the default callback is reset,
        // which shows the image and clears isFinish again.
        isFinish = true;
        isClicked = false;
        eraseImage->set_enabled(false);
        if (eraseFinishEvent)
            eraseFinishEvent();
    }
    return cleared;
}

void EraseHandler::OnPointerDown(engine::PointerEventData& eventData) {
    isClicked = true;
    EraseAt(eventData.position);
}

void EraseHandler::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void EraseHandler::OnDrag(engine::PointerEventData& eventData) {
    if (!isClicked)
        return;
    const engine::Vector2 d = eventData.position - lastPoint;
    // Compares squares to avoid a root: with an offset of 10, a move of (6, 8) gives 100 and
    // erases. Shorter moves add up, since lastPoint stays put until the next erase.
    if (d.x * d.x + d.y * d.y >= drawOffset * drawOffset)
        EraseAt(eventData.position);
}

void EraseHandler::OnPointerUp(engine::PointerEventData& eventData) {
    // Finishing or resetting clears isClicked, so the release that follows does not erase into a
    // new round.
    if (!isClicked)
        return;
    isClicked = false;
    EraseAt(eventData.position);
}

}  // namespace RedPacketCumulative
