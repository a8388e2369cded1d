/*
 * Draws the UI by walking each canvas batch and letting every visible graphic draw itself through
 * one shared context. DrawCanvases works out the world-to-device mapping first, because the walk
 * calls back into Visit, which relies on it and on the batch's text scale. clip_ mirrors the clip
 * last set on the device, so SetClip runs only when the wanted clip changes.
 */
#include "Engine/UI/UIRenderer.h"

#include "Engine/Core/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace engine {

UIRenderer::UIRenderer(RenderDevice& device, TextRenderer& textRenderer)
    : device_(device), context_(device, textRenderer) {}

void UIRenderer::OnRender() {
    device_.Clear(clearColor);
    DrawCanvases();
    device_.Present();
}

void UIRenderer::DrawCanvases() {
    // Reset before the size check, so a frame that returns early reports zero graphics.
    graphicsDrawn_ = 0;
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const float deviceWidth = static_cast<float>(device_.width());
    const float deviceHeight = static_cast<float>(device_.height());
    if (screenWidth <= 0 || screenHeight <= 0 || deviceWidth <= 0 || deviceHeight <= 0)
        return;
    const float scaleX = deviceWidth / screenWidth;
    deviceScaleY_ = deviceHeight / screenHeight;
    // Flips y as it scales: with a screen 540 high and a device 1080 high, world y 540 maps to 0
    // and world y 0 maps to 1080.
    worldToDevice_ = {scaleX, 0, 0, -deviceScaleY_, 0, deviceHeight};

    for (const CanvasBatch& batch : walk_.Prepare()) {
        batchTextScale_ = batch.root->scaleFactor() * deviceScaleY_;
        walk_.Walk(batch, CanvasWalk::Purpose::Draw, *this);
    }
    // Removes the last graphic's clip so it does not cut whatever is drawn next, and keeps clip_
    // in step with the device.
    if (clip_) {
        device_.SetClip(std::nullopt);
        clip_.reset();
    }
}

void UIRenderer::ApplyClip(const GraphicState& state) {
    std::optional<RectF> wanted;
    if (state.clipped) {
        // World y runs up, so the top edge is y + height; after the flip it has the smaller device
        // y and the size comes out positive.
        const Vector2 topLeft =
            worldToDevice_.MultiplyPoint({state.clip.x, state.clip.y + state.clip.height});
        const Vector2 bottomRight =
            worldToDevice_.MultiplyPoint({state.clip.x + state.clip.width, state.clip.y});
        wanted = RectF{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
    if (wanted != clip_) {
        device_.SetClip(wanted);
        clip_ = wanted;
    }
}

void UIRenderer::Visit(Graphic& graphic, const GraphicState& state, bool visible) {
    if (!visible)
        return;
    Color tint = graphic.canvasRendererColor();
    tint.a *= state.alpha;
    // Fully transparent graphics leave before the clip is touched and are not counted.
    if (tint.a <= 0)
        return;
    ApplyClip(state);
    const RectF visibleArea = clip_ ? *clip_
                                    : RectF{0, 0, static_cast<float>(device_.width()),
                                            static_cast<float>(device_.height())};
    // The product applies local-to-world first, then world-to-device. Begin must precede OnDraw,
    // or the graphic would draw with the previous one's placement.
    context_.Begin(worldToDevice_ * graphic.rectTransform()->localToWorldMatrix(), tint,
                   batchTextScale_, visibleArea);
    graphic.OnDraw(context_);
    ++graphicsDrawn_;
}

}  // namespace engine
