// The framework's own templates: "UIRoot" (the root canvas holding the UI camera) and
// "UIAutoMask" (the dimming behind a window, in the shared window look, with a button so
// taps on it reach the window). The scene assembly registers them with its others.
#pragma once

namespace kozu::uiframework {

class UIFrameworkTemplates {
  public:
    static void Register();
};

}  // namespace kozu::uiframework
