// What both text-filling components (the puzzle's and the cash layer's) do with a looked-up
// text before it is shown: an optional random colour, "XXX" replaced, upper-casing.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Text;
}
namespace KozuGames::Localization {
class Gradient;
}

namespace RedPacketCumulative {

class LabelFill {
  public:
    LabelFill() = delete;

    // `XXX` empty: no replacement; `randomColor`: the colour is `colorRange` at a random
    // point of [0, 1].
    static void Show(engine::Text& label, std::string text, std::string_view XXX, bool capitalized,
                     bool randomColor, const KozuGames::Localization::Gradient& colorRange);
};

}  // namespace RedPacketCumulative
