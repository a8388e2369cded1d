/*
 * Finds the scaler on its own object unless one was assigned, and leaves the match value as it was
 * when the width or a reference side is not positive.
 */
#include "RedPacketCumulative/Panes/CanvasFix.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/CanvasScaler.h"

namespace RedPacketCumulative {

void CanvasFix::Fix() {
    if (!cs)
        cs = GetComponent<engine::CanvasScaler>();
    if (!cs)
        return;
    cs->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const engine::Vector2 reference = cs->referenceResolution;
    if (width <= 0 || reference.x <= 0 || reference.y <= 0)
        return;
    // For example, 1080 x 2400 against 1080 x 1920 gives 2.222 / 1.778 = 1.25, so the match value
    // becomes 0, which is width.
    const float r = (height / width) / (reference.y / reference.x);
    cs->matchWidthOrHeight = r > 1 ? 0.0f : r < 1 ? 1.0f : 0.5f;
}

}  // namespace RedPacketCumulative
