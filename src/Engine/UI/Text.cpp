/*
 * Draws a label by bringing cached stages up to date in order: colour runs, layout settings,
 * texture, placement. Setters store their value and at most mark the runs dirty; OnDraw compares
 * the stored settings with those last put in block_ and renders again only on a difference.
 * Rebuilding the runs marks the texture dirty in turn. Layout and clipping are reckoned in texture
 * pixels, placement in canvas units, with the context's text scale converting between them.
 */
#include "Engine/UI/Text.h"

#include <algorithm>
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
    // The enumerators run in rows of three, left to right, so the remainder is the column:
    // MiddleRight is 5, and 5 % 3 = 2 gives Right.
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

void Text::set_resizeTextMinSize(int size) {
    minSize_ = size > 0 ? size : 1;
}

void Text::set_lineSpacing(float spacing) {
    // A NaN would differ from itself in OnDraw's comparison and force a new texture on every draw.
    lineSpacing_ = std::isfinite(spacing) ? spacing : 1.0f;
}

void Text::set_color(Color color) {
    // Alpha is left out of the comparison because runs are built from the opaque colour, so a fade
    // keeps the texture. The test has to come before the base class stores the new colour.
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
        // Whoever calls this first clears runsDirty_, so the texture flag has to carry the news on
        // to the next OnDraw.
        textureDirty_ = true;
    }
    return block_.runs;
}

// Expects the runs, width, alignment, spacing and font to be in block_ already; it changes only
// fontSize and cutLongWords there.
void Text::FitInto(TextRenderer& renderer, Vector2 box, int minPx, int maxPx) {
    auto fits = [&](Vector2 size) { return size.x <= box.x + 0.01f && size.y <= box.y + 0.01f; };
    block_.cutLongWords = false;
    // Most labels fit at their set size: that layout is the one drawn, so they cost what a
    // label without best fit does.
    block_.fontSize = maxPx;
    texture_ = renderer.Render(block_);
    if (!texture_)
        return;
    const Vector2 full{static_cast<float>(texture_->width()),
                       static_cast<float>(texture_->height())};
    if (fits(full))
        return;
    if (minPx >= maxPx) {  // no room to shrink: cut words as the last resort
        block_.cutLongWords = true;
        texture_ = renderer.Render(block_);
        return;
    }
    auto fitsAt = [&](int px) {
        block_.fontSize = px;
        return fits(renderer.Measure(block_));
    };
    // Width and height scale nearly with the size, so the first probe is the proportional
    // size; the rest is bisection over [lo, hi].
    int lo = minPx, hi = maxPx - 1, best = 0;
    // If 40 px gives 200x50 in a box of 100x50, the ratio is 0.5 and the first probe is 20. Should
    // that fit, the search goes on over 21..39, otherwise below 20. The floor of 1 avoids dividing
    // by zero.
    const float ratio = std::min(box.x / std::max(1.0f, full.x), box.y / std::max(1.0f, full.y));
    const int guess = std::clamp(static_cast<int>(static_cast<float>(maxPx) * ratio), lo, hi);
    if (fitsAt(guess)) {
        best = guess;
        lo = guess + 1;
    } else {
        hi = guess - 1;
    }
    // Bisection relies on every size below a fitting one fitting too. `best` can use 0 for "none
    // yet" because OnDraw passes a minPx of at least 1.
    while (lo <= hi) {
        const int middle = lo + (hi - lo) / 2;
        if (fitsAt(middle)) {
            best = middle;
            lo = middle + 1;
        } else {
            hi = middle - 1;
        }
    }
    if (best > 0) {
        // The probes leave block_.fontSize at the last size tried, which need not be the best one.
        block_.fontSize = best;
    } else {  // too long even at the smallest size: cut words as the last resort
        block_.fontSize = minPx;
        block_.cutLongWords = true;
    }
    texture_ = renderer.Render(block_);
}

void Text::OnDraw(UIDrawContext& context) {
    // Reset first, so a draw that returns early reports an empty rect and nothing clipped.
    drawnRect_ = {};
    drawnWhole_ = true;
    Color tint = context.tint();
    tint.a *= color().a;
    if (tint.a <= 0 || text_.empty())
        return;
    // Has to run before the checks below, since it may set textureDirty_.
    runs();
    if (block_.runs.empty())
        return;

    const float scale = context.textScale() > 0 ? context.textScale() : 1.0f;
    const Rect rect = rectTransform()->rect();
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    // Text is laid out at its final pixel size: fontSize 14 at scale 1.5 becomes 21 px.
    const int pixelSize = std::max(1, Mathf::RoundToInt(static_cast<float>(fontSize_) * scale));
    const float maxWidth = wrap ? std::max(0.0f, rect.width * scale) : 0;
    const HorizontalAlign align = HorizontalOf(alignment_);
    if (block_.maxWidth != maxWidth || block_.align != align ||
        block_.lineSpacing != lineSpacing_ || block_.font != font_) {
        block_.maxWidth = maxWidth;
        block_.align = align;
        block_.lineSpacing = lineSpacing_;
        block_.font = font_;
        textureDirty_ = true;
    }
    // A texture made by another renderer is not reused.
    if (textureRenderer_ != &context.textRenderer())
        textureDirty_ = true;
    if (bestFit_) {
        const FitKey key{
            {std::max(0.0f, rect.width * scale), std::max(0.0f, rect.height * scale)},
            std::min(pixelSize,
                     std::max(1, Mathf::RoundToInt(static_cast<float>(minSize_) * scale))),
            pixelSize};
        if (textureDirty_ || !(key == fitKey_)) {
            FitInto(context.textRenderer(), key.box, key.minPx, key.maxPx);
            fitKey_ = key;
            textureRenderer_ = &context.textRenderer();
            textureDirty_ = false;
        }
    } else if (block_.fontSize != pixelSize || !block_.cutLongWords) {
        block_.fontSize = pixelSize;
        block_.cutLongWords = true;
        textureDirty_ = true;
    }
    if (textureDirty_) {
        texture_ = context.textRenderer().Render(block_);
        textureRenderer_ = &context.textRenderer();
        textureDirty_ = false;
        // Forgets the last fit, so turning best fit on again searches anew. An empty key cannot
        // equal a real one, whose maxPx is at least 1.
        fitKey_ = {};
    }
    drawnPixelSize_ = block_.fontSize;
    if (!texture_)
        return;

    const float width = static_cast<float>(texture_->width());
    const float height = static_cast<float>(texture_->height());
    const Vector2 size{width / scale, height / scale};
    const int column = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;  // 0 upper, 1 middle, 2 lower
    Rect placed{rect.x, rect.y, size.x, size.y};
    placed.x += column == 0 ? 0 : column == 1 ? (rect.width - size.x) / 2 : rect.width - size.x;
    // y grows upwards: with a rect 100 high and text 20 high, upper adds 80, middle 40 and lower
    // 0.
    placed.y += row == 2 ? 0 : row == 1 ? (rect.height - size.y) / 2 : rect.height - size.y;
    // Half a pixel of slack: the placement is in canvas units, the texture in whole pixels.
    const float slack = 0.5f / scale;
    drawnWhole_ = !(bestFit_ && block_.cutLongWords) && placed.x >= rect.x - slack &&
                  placed.y >= rect.y - slack &&
                  placed.x + placed.width <= rect.x + rect.width + slack &&
                  placed.y + placed.height <= rect.y + rect.height + slack;
    RectF source{0, 0, width, height};
    // Clipping takes whole texture pixels off each side that leaves the rect, so what is
    // left is still drawn 1:1.
    auto overhang = [&](float outside) {
        // Rounds up to whole pixels: 1.6 units outside at scale 2 is 3.2 pixels and cuts 4. The
        // 0.01 keeps float error from costing an extra pixel when the overhang is already whole.
        return std::ceil(std::max(0.0f, outside) * scale - 0.01f);
    };
    // Source and placed rect shrink by the same amount. Only the left cut moves the origin; the
    // right one just narrows the width.
    if (wrap) {
        const float left = overhang(rect.x - placed.x);
        const float right = overhang(placed.x + placed.width - (rect.x + rect.width));
        source.x += left;
        source.w -= left + right;
        placed.x += left / scale;
        placed.width -= (left + right) / scale;
    }
    // The source rect counts down from the top of the texture while the placed rect counts up from
    // its bottom, so the top cut moves source.y and the bottom cut moves placed.y.
    if (verticalOverflow_ == VerticalWrapMode::Truncate) {
        const float top = overhang(placed.y + placed.height - (rect.y + rect.height));
        const float bottom = overhang(rect.y - placed.y);
        source.y += top;
        source.h -= top + bottom;
        placed.y += bottom / scale;
        placed.height -= (top + bottom) / scale;
    }
    // Nothing is left after clipping, for example in a rect of zero width while wrapping;
    // drawnRect_ stays empty.
    if (source.w <= 0 || source.h <= 0)
        return;
    drawnRect_ = placed;
    context.DrawQuad(texture_.get(), placed, source, tint, true);
}

}  // namespace engine
