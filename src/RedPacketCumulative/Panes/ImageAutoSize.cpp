/*
 * Scales an image evenly by its aspect ratio relative to the screen's. Start does this only if the
 * nearest canvas has a scaler that gives height some weight, and leaves the work to a coroutine at
 * the end of the frame.
 */
#include "RedPacketCumulative/Panes/ImageAutoSize.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"

namespace RedPacketCumulative {

engine::Canvas* ImageAutoSize::GetCanvas(engine::RectTransform* rect) {
    // The search begins at the object itself and stops at the first canvas, so a nested canvas
    // without a scaler means no resizing.
    for (engine::GameObject* object = rect ? rect->gameObject() : nullptr; object;
         object = object->parent()) {
        if (auto* canvas = object->GetComponent<engine::Canvas>())
            return canvas;
    }
    return nullptr;
}

void ImageAutoSize::Start() {
    _image = GetComponent<engine::UI::Image>();
    _canvas = GetCanvas(transform());
    const engine::CanvasScaler* scaler =
        _canvas ? _canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    if (scaler &&
        scaler->screenMatchMode == engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight &&
        scaler->matchWidthOrHeight != 0)
        StartCoroutine(RefreshAtEndOfFrame());
}

engine::Routine ImageAutoSize::RefreshAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    RefreshImageSize();
}

void ImageAutoSize::RefreshImageSize() {
    if (!_image || !_image->sprite())
        return;
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const float pictureWidth = _image->sprite()->size().x;
    const float pictureHeight = _image->sprite()->size().y;
    if (screenWidth <= 0 || screenHeight <= 0 || pictureHeight <= 0)
        return;
    // A 1080 x 1920 picture on a 1536 x 2048 screen gives 0.5625 / 0.75 = 0.75.
    const float s = (pictureWidth / pictureHeight) / (screenWidth / screenHeight);
    _image->transform()->set_localScale({s, s, s});
}

}  // namespace RedPacketCumulative
