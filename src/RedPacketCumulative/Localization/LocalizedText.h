// A text component's filler: each time it becomes active it sets the Text on its object to
// the cash layer's display text of `textID`, optionally in a random colour of `colorRange`,
// with "XXX" replaced and upper-cased.
#pragma once

#include <string>

#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/KozuGames/Localization/Gradient.h"

namespace RedPacketCumulative {

class LocalizedText : public engine::MonoBehaviour {
  public:
    std::string textID;
    std::string XXX;  // replaces every "XXX" when not empty
    bool capitalized = false;
    bool randomColor = false;
    KozuGames::Localization::Gradient colorRange;

    void OnEnable() override { UpdateText(); }
    // A missing Text component or text table is logged and leaves the label as it was.
    void UpdateText();
};

}  // namespace RedPacketCumulative
