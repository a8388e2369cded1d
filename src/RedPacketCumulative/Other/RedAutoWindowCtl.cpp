/*
 * Picks the canvas scaler's match value from the screen's proportions and switches the layer's
 * objects on or off together.
 */
#include "RedPacketCumulative/Other/RedAutoWindowCtl.h"

#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/CanvasScaler.h"

namespace RedPacketCumulative {

void RedAutoWindowCtl::Init(bool isShow) {
    if (cs) {
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        // 1536 x 2048 gives 1.33 and matches height; 1080 x 1920 gives 1.78 and takes 0.5.
        cs->matchWidthOrHeight = width > 0 && height / width <= 1.35f ? 1.0f : 0.5f;
    }
    gameObject()->SetActive(isShow);
    for (engine::RectTransform* part : {top, center, bubblePlane}) {
        if (part)
            part->gameObject()->SetActive(isShow);
    }
}

}  // namespace RedPacketCumulative
