// Between start-up and the game: the backdrop, the agreement box with the user-agreement
// and privacy-policy links, the login buttons when a login is asked for, and the loading
// bar. When the bar is full (loadTime, 1.2 s) it opens the game panel, shows the board
// and asks for the app-open ad.
//
// Stored: "agree__with_protocol_key" (0 = box ticked, default 1) and
// "tourist__login_kay" (1 = guest login chosen).
#pragma once

#include "Number/Base/PanelBase.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
namespace UI {
class Image;
}
}  // namespace engine

namespace Number {

class SimplenessButton;

class LoginPanel : public PanelBase {
  public:
    engine::UI::Image* bgImg = nullptr;
    SimplenessButton* wcLogin = nullptr;
    SimplenessButton* apLogin = nullptr;
    SimplenessButton* touristLogin = nullptr;
    float loadTime = 1.2f;
    engine::Toggle* toggle = nullptr;
    engine::GameObject* scrollBar = nullptr;  // the loading bar's container
    engine::UI::Image* bar = nullptr;         // filled horizontally 0..1
    SimplenessButton* userAgreement = nullptr;
    SimplenessButton* privacyPolicies = nullptr;

    static constexpr const char* kTemplate = "UI/LoginPanel";

    void Init() override;
    void InitEvent() override;

    // The panel's node tree under `parent` (the screen canvas); see docs/automation.
    static engine::GameObject* Build(engine::GameObject* parent);

    // The show handler: guest shortcut, login buttons, or straight to loading.
    void Login();
    // Plays the button sound; false (with the agreement toast) while the box is unticked.
    bool ButtonDown();
    void ToLoading();

  private:
    void AccountLogin();
    void GuestLogin();
    void OnAgreementChanged(bool isOn);
    void OnLoaded();

    bool _isToggle = false;
};

}  // namespace Number
