/*
 * Sets the canvas scaler's match once, on Awake, from the screen size at that moment; a missing
 * scaler is logged and nothing is changed.
 */
#include "Number/Localization/CanvasScaleFix.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/CanvasScaler.h"

namespace kozu {

float CanvasScaleFix::MatchFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0)
        return 0.5f;
    // The casts keep the fraction: 2048 / 1536 is about 1.33 and gives 1, while 1920 / 1080 is
    // about 1.78 and gives 0.5.
    float aspect = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return aspect <= 1.35f ? 1.0f : 0.5f;
}

void CanvasScaleFix::Awake() {
    if (!canvasScaler)
        canvasScaler = GetComponent<engine::CanvasScaler>();
    if (!canvasScaler) {
        engine::Debug::LogError("CanvasScaleFix on \"" + name() + "\" has no CanvasScaler");
        return;
    }
    canvasScaler->matchWidthOrHeight = MatchFor(engine::Screen::width(), engine::Screen::height());
}

}  // namespace kozu
