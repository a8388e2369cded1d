#include "Engine/UI/UIRenderer.h"

#include <algorithm>

#include "Engine/Core/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace engine {

UIRenderer::UIRenderer(RenderDevice& device, TextRenderer& textRenderer)
    : device_(device), frame_(device), shown_(device), context_(frame_, textRenderer) {
    context_.set_slicedSprites(&slicedSprites_);
}

void UIRenderer::OnInput(const InputEvent& event) {
    if (event.type == InputEvent::Type::Expose)
        Invalidate();
}

void UIRenderer::OnRender() {
    if (mode == Mode::OnRequest)
        return;
    Record(true);
    const bool changed = !(frame_ == shown_);
    if (mode == Mode::ChangedFrames && !changed && settled_ && !invalid_) {
        ++framesSkipped_;
        slicedSprites_.EndFrame();
        return;
    }
    ReplayFrame();
    device_.Present();
    slicedSprites_.EndFrame();
    ++framesDrawn_;
    // A changed picture is drawn once more when it holds: the software renderer draws a
    // look seen for the first time directly and from its smoother prepared copy after.
    settled_ = !changed;
    invalid_ = false;
    frame_.swap(shown_);
}

void UIRenderer::ReplayFrame() {
    // A prefix holding little more than the clear and the background saves nothing.
    constexpr size_t kMinSavedPrefix = 3;
    const size_t common = frame_.CommonPrefix(shown_);
    size_t begin = 0;
    // Only a picture of prepared looks is kept: a look drawn before its prepared copy
    // exists looks different in the next frames.
    if (savedPrefix_ > 0 && savedPrefix_ <= common &&
        frame_.DrawsPreparedLooks(device_, savedPrefix_)) {
        // The skipped part still marks its prepared copies as in use.
        device_.SetPixelsSuppressed(true);
        frame_.Replay(device_, 0, savedPrefix_);
        device_.SetPixelsSuppressed(false);
        if (device_.RestoreTarget())
            begin = savedPrefix_;
        else
            savedPrefix_ = 0;
    } else {
        savedPrefix_ = 0;
    }
    // A prefix is saved once it held for two frames, so a list that changes early every
    // frame does not pay for a copy each time. What held in both is the shorter of the two
    // shared parts: where the first change moves about from frame to frame (a pane that
    // pulses while pictures fly above it), the part before all of them is still kept.
    const size_t held = std::min(common, lastCommonPrefix_);
    lastCommonPrefix_ = common;
    if (held >= kMinSavedPrefix && held > savedPrefix_ &&
        frame_.DrawsPreparedLooks(device_, held)) {
        frame_.Replay(device_, begin, held);
        begin = held;
        savedPrefix_ = device_.SaveTarget() ? held : 0;
    }
    frame_.Replay(device_, begin, frame_.commandCount());
}

void UIRenderer::DrawCanvases() {
    Record(false);
    frame_.Replay(device_);
}

void UIRenderer::DrawSettled() {
    device_.SetSettledLooks(true);
    context_.set_settledLooks(true);
    Record(true);
    frame_.Replay(device_);
    context_.set_settledLooks(false);
    device_.SetSettledLooks(false);
    slicedSprites_.EndFrame();
}

void UIRenderer::Record(bool clear) {
    frame_.Reset();
    if (clear)
        frame_.Clear(clearColor);
    graphicsDrawn_ = 0;
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const float deviceWidth = static_cast<float>(device_.width());
    const float deviceHeight = static_cast<float>(device_.height());
    if (screenWidth <= 0 || screenHeight <= 0 || deviceWidth <= 0 || deviceHeight <= 0)
        return;
    const float scaleX = deviceWidth / screenWidth;
    deviceScaleY_ = deviceHeight / screenHeight;
    worldToDevice_ = {scaleX, 0, 0, -deviceScaleY_, 0, deviceHeight};

    for (const CanvasBatch& batch : walk_.Prepare()) {
        batchTextScale_ = batch.root->scaleFactor() * deviceScaleY_;
        walk_.Walk(batch, CanvasWalk::Purpose::Draw, *this);
    }
    if (clip_) {
        frame_.SetClip(std::nullopt);
        clip_.reset();
    }
}

void UIRenderer::ApplyClip(const GraphicState& state) {
    std::optional<RectF> wanted;
    if (state.clipped) {
        const Vector2 topLeft =
            worldToDevice_.MultiplyPoint({state.clip.x, state.clip.y + state.clip.height});
        const Vector2 bottomRight =
            worldToDevice_.MultiplyPoint({state.clip.x + state.clip.width, state.clip.y});
        wanted = RectF{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
    if (wanted != clip_) {
        frame_.SetClip(wanted);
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
