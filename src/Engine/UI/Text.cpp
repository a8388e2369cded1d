/*
 * Draws a label through two caches: the text is parsed into colour runs, and the runs plus layout
 * settings are rendered to a texture. Setters that affect the runs mark them dirty, while size,
 * font, wrapping and spacing are compared with the last rendered block in OnDraw. Alpha and
 * placement are applied to the finished quad, so changing them renders nothing anew.
 */
#include "Engine/UI/Text.h"

#include <cmath>

#include "Engine/Core/Mathf.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/UIDrawContext.h"

namespace engine {

namespace {

Color Opaque(Color color) {
    color.a = 1;
    return color;
}

HorizontalAlign HorizontalOf(TextAnchor anchor) {
    // Anchors are declared row by row in threes, so the remainder is the column: MiddleRight is 5,
    // and 5 % 3 = 2 gives Right.
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return HorizontalAlign::Left;
        case 1:
            return HorizontalAlign::Center;
        default:
            return HorizontalAlign::Right;
    }
}

}  // namespace

void Text::set_text(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    runsDirty_ = true;
}

void Text::set_font(std::string font) {
    font_ = std::move(font);
}

void Text::set_fontSize(int size) {
    fontSize_ = size > 0 ? size : 1;
}

void Text::set_supportRichText(bool support) {
    if (support != supportRichText_)
        runsDirty_ = true;
    supportRichText_ = support;
}

void Text::set_lineSpacing(float spacing) {
    // A NaN would never equal the block's stored spacing, so OnDraw would render the texture again
    // every frame.
    lineSpacing_ = std::isfinite(spacing) ? spacing : 1.0f;
}

void Text::set_color(Color color) {
    // Compared without alpha so a fade keeps the runs, and before the base call, while color()
    // still returns the old value.
    if (!(Opaque(color) == Opaque(this->color())))
        runsDirty_ = true;
    Graphic::set_color(color);
}

const std::vector<TextRun>& Text::runs() {
    if (runsDirty_) {
        const Color base = Opaque(color());
        if (supportRichText_) {
            RichText::Parse(text_, base, block_.runs);
        } else {
            block_.runs.clear();
            if (!text_.empty())
                block_.runs.push_back({text_, base});
        }
        runsDirty_ = false;
        textureDirty_ = true;
    }
    return block_.runs;
}

void Text::OnDraw(UIDrawContext& context) {
    Color tint = context.tint();
    tint.a *= color().a;
    if (tint.a <= 0 || text_.empty())
        return;
    runs();
    if (block_.runs.empty())
        return;

    const float scale = context.textScale() > 0 ? context.textScale() : 1.0f;
    const Rect rect = rectTransform()->rect();
    // Rendered at the scaled pixel size: font size 14 at scale 1.5 gives 21 pixels.
    const int pixelSize = std::max(1, Mathf::RoundToInt(static_cast<float>(fontSize_) * scale));
    const float maxWidth =
        horizontalOverflow_ == HorizontalWrapMode::Wrap ? std::max(0.0f, rect.width * scale) : 0;
    const HorizontalAlign align = HorizontalOf(alignment_);
    // Only the horizontal part of the alignment is in the block; going from UpperLeft to LowerLeft
    // just moves the quad.
    if (block_.fontSize != pixelSize || block_.maxWidth != maxWidth || block_.align != align ||
        block_.lineSpacing != lineSpacing_ || block_.font != font_) {
        block_.fontSize = pixelSize;
        block_.maxWidth = maxWidth;
        block_.align = align;
        block_.lineSpacing = lineSpacing_;
        block_.font = font_;
        textureDirty_ = true;
    }
    if (textureDirty_ || textureRenderer_ != &context.textRenderer()) {
        texture_ = context.textRenderer().Render(block_);
        textureRenderer_ = &context.textRenderer();
        // Cleared even if Render returned null, so a failed render is not repeated each frame.
        textureDirty_ = false;
    }
    if (!texture_)
        return;

    const float width = static_cast<float>(texture_->width());
    const float height = static_cast<float>(texture_->height());
    // Back from pixels to rect units: 42 pixels at scale 1.5 are 28 units.
    const Vector2 size{width / scale, height / scale};
    const int column = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;  // 0 upper, 1 middle, 2 lower
    Rect placed{rect.x, rect.y, size.x, size.y};
    placed.x += column == 0 ? 0 : column == 1 ? (rect.width - size.x) / 2 : rect.width - size.x;
    // y grows upwards: text 20 high in a rect 100 high is offset by 80 for upper, 40 for middle
    // and 0 for lower.
    placed.y += row == 2 ? 0 : row == 1 ? (rect.height - size.y) / 2 : rect.height - size.y;
    context.DrawQuad(texture_.get(), placed, {0, 0, width, height}, tint, true);
}

}  // namespace engine
