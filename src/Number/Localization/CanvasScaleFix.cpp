/*
 * Reads the screen size once, in Awake, and writes the match computed from it into the canvas
 * scaler.
 */
#include "Number/Localization/CanvasScaleFix.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/CanvasScaler.h"
#include "Number/Base/CanvasGradeUIBase.h"

namespace kozu {

float CanvasScaleFix::MatchFor(int screenWidth, int screenHeight) {
    return Number::CanvasGradeUIBase::MatchForScreen(screenWidth, screenHeight);
}

void CanvasScaleFix::Awake() {
    // A scaler assigned beforehand wins; the object's own is looked up only while the field is
    // null.
    if (!canvasScaler)
        canvasScaler = GetComponent<engine::CanvasScaler>();
    if (!canvasScaler) {
        engine::Debug::LogError("CanvasScaleFix on \"" + name() + "\" has no CanvasScaler");
        return;
    }
    canvasScaler->matchWidthOrHeight = MatchFor(engine::Screen::width(), engine::Screen::height());
}

}  // namespace kozu
