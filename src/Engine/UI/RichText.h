// Unity's rich-text markup for Text: <color=#RRGGBB>, <color=#RRGGBBAA> and
// <color=name> (nested), plus <b>, <i> and <size=n>, which are stripped (runs carry a
// colour only). A tag that is malformed, unknown, or has no partner stays as literal text.
#pragma once

#include <string_view>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Render/TextRenderer.h"

namespace engine {

class RichText {
  public:
    // Replaces `runs` with the text split into colour runs; text outside any colour tag
    // gets `baseColor`. Neighbouring runs of one colour are merged.
    static void Parse(std::string_view text, Color baseColor, std::vector<TextRun>& runs);
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor);
};

}  // namespace engine
