// The puzzle's text filler: each time its object is enabled it sets the Text on it to the
// puzzle's text of `textID`, optionally in a random colour of `colorRange`, with "XXX"
// replaced and upper-cased.
#pragma once

#include <string>

#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/KozuGames/Localization/Gradient.h"

namespace kozu {

class LocalizedTextModule : public engine::MonoBehaviour {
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

}  // namespace kozu
