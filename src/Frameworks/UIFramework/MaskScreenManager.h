// Puts the dimming "UIAutoMask" behind a window's content: an instance of the template as
// the panel's first child, black at the window's alpha, whose button (when the template
// has one) runs the window's mask-click action. Nothing is added for a window without a
// controller, or when there is no such template.
#pragma once

namespace kozu::uiframework {

class WindowBase;

class MaskScreenManager {
  public:
    static constexpr const char* kTemplate = "UIAutoMask";
    static constexpr const char* kInstanceName = "UIAutoMask_Created by Mask ScreenManager";

    static MaskScreenManager& GetInstance();

    void Show(WindowBase* screen, float alpha = 0.75f);
};

}  // namespace kozu::uiframework
