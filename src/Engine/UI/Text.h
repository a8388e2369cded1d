// Text: a label in the rect (Unity's legacy UI Text). The text goes through the
// TextRenderer as one TextBlock (rich text parsed into colour runs) and the resulting
// texture is placed in the rect by `alignment`. Runs, block and texture are kept until
// something that changes them changes, so an unchanged label costs one quad per frame;
// fading the alpha only changes the tint.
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
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float spacing);
    void set_color(Color color) override;

    // The colour runs the text is drawn with. Their alpha is the tags' own; the
    // label's alpha is applied as a tint when drawing.
    const std::vector<TextRun>& runs();

    void OnDraw(UIDrawContext& context) override;

  private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1;

    bool runsDirty_ = true;
    TextBlock block_;  // its runs are the parsed text
    bool textureDirty_ = true;
    std::shared_ptr<Texture> texture_;
    const TextRenderer* textureRenderer_ = nullptr;
};

}  // namespace engine
