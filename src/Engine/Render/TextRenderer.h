// Turns a block of styled text into a texture: font fallback per character (Latin,
// Arabic presentation forms, CJK, Thai, Vietnamese), line wrapping between words and alignment.
// Results are cached by content, so an unchanged label costs nothing per frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector.h"
#include "Engine/Render/RenderDevice.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

struct TextRun {
    std::string utf8;
    Color color;
    bool operator==(const TextRun&) const = default;
};

struct TextBlock {
    std::vector<TextRun> runs;
    std::string font;    // resource name of the preferred font; fallbacks follow
    int fontSize = 32;   // pixels
    float maxWidth = 0;  // wrap at this width in pixels; 0 = one line per '\n'
    HorizontalAlign align = HorizontalAlign::Left;  // of each line within the widest one
    float lineSpacing = 1;                          // multiple of the font's line height
    // Whether a word wider than maxWidth is cut between characters (numbers never are);
    // off, it stays whole and the block is wider than maxWidth.
    bool cutLongWords = true;
    bool operator==(const TextBlock&) const = default;
};

class TextRenderer {
  public:
    virtual ~TextRenderer() = default;
    // Null for an empty block.
    virtual std::shared_ptr<Texture> Render(const TextBlock& block) = 0;
    virtual Vector2 Measure(const TextBlock& block) = 0;
};

}  // namespace engine
