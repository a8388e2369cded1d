// Text: a label in the rect (Unity's legacy UI Text). The text goes through the
// TextRenderer as one TextBlock (rich text parsed into colour runs) and the resulting
// texture is placed in the rect by `alignment`. Runs, block and texture are kept until
// something that changes them changes, so an unchanged label costs one quad per frame;
// fading the alpha only changes the tint.
//
// Lines wrap between words only. With best fit the text is laid out at the largest size
// between resizeTextMinSize and fontSize at which it fits the rect, whole words on each
// line. Whatever still does not fit is clipped at the rect's edges (sideways while
// wrapping, up and down while truncating), so a label never draws outside its rect.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/TextRenderer.h"
#include "Engine/UI/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void set_text(std::string text);
    // Resource name of the preferred font; the renderer falls back per character.
    const std::string& font() const { return font_; }
    void set_font(std::string font);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor alignment) { alignment_ = alignment; }
    bool supportRichText() const { return supportRichText_; }
    void set_supportRichText(bool support);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    // Truncate clips lines above and below the rect; Overflow lets them show.
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
    // Shrinks the text (never grows it) until it fits the rect, down to resizeTextMinSize.
    bool resizeTextForBestFit() const { return bestFit_; }
    void set_resizeTextForBestFit(bool on) { bestFit_ = on; }
    int resizeTextMinSize() const { return minSize_; }
    void set_resizeTextMinSize(int size);
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float spacing);
    void set_color(Color color) override;

    // The colour runs the text is drawn with. Their alpha is the tags' own; the
    // label's alpha is applied as a tint when drawing.
    const std::vector<TextRun>& runs();

    void OnDraw(UIDrawContext& context) override;

    // Of the last draw: the pixel size the text was laid out at (after best fit), and the
    // part of the rect (local units) it covered. Zero before the first draw.
    int drawnPixelSize() const { return drawnPixelSize_; }
    const Rect& drawnRect() const { return drawnRect_; }
    // Of the last draw: the whole text lay inside the rect (nothing clipped, nothing let
    // out by an Overflow mode) and best fit did not have to cut a word. What a layout
    // check asks of every label; true before the first draw.
    bool drawnWhole() const { return drawnWhole_; }

  private:
    // The largest pixel size in [minPx, maxPx] at which the block fits `box` (pixels) with
    // whole words; leaves texture_ rendered at it.
    void FitInto(TextRenderer& renderer, Vector2 box, int minPx, int maxPx);

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minSize_ = 10;

    bool runsDirty_ = true;
    TextBlock block_;  // its runs are the parsed text
    bool textureDirty_ = true;
    std::shared_ptr<Texture> texture_;
    const TextRenderer* textureRenderer_ = nullptr;
    // What the fitted size was found for: box in pixels and the size range.
    struct FitKey {
        Vector2 box;
        int minPx = 0;
        int maxPx = 0;
        bool operator==(const FitKey&) const = default;
    };
    FitKey fitKey_;
    int drawnPixelSize_ = 0;
    Rect drawnRect_{};
    bool drawnWhole_ = true;
};

}  // namespace engine
