/*
 * Takes the player from start-up into the game. Build makes the node tree, Init wires the buttons
 * and restores the agreement tick, and showing the panel runs Login. Login either starts the
 * loading bar through ToLoading or shows the buttons and waits for a tap. When the bar is full,
 * OnLoaded checks the shared LoginConfig: with a login or guest flag set it opens the game,
 * without one it asks for a login and runs Login again.
 */
#include "Number/UI/Panel/LoginPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/GraphicShortcuts.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Frameworks/BuildTools/Config/AppConfig.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "Frameworks/KozuGames/android/GameCenterCtl.h"
#include "Frameworks/KozuGames/android/WebOpener.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/HintViewManager.h"
#include "Number/Manager/LocalAdManager.h"
#include "Number/Manager/TextLookup.h"
#include "Number/Manager/ViewManager.h"
#include "Number/Red/GameConfigManager.h"

namespace Number {

namespace UiFactory = frameworks::ui::UiFactory;

using engine::PlayerPrefs;

namespace {

// A missing config manager or config counts as off, which leaves the guest path in Login open.
bool CashLayerOn() {
    GameConfigManager* configs = GameConfigManager::Instance();
    return configs && configs->_config && configs->_config->redPacketConfig.isOpenRedEnvelope;
}

// Takes a pointer to the member, so the URL is looked up at the tap and not when the listener is
// added.
void OpenUrl(std::string BuildTools::AppConfig::*field) {
    const BuildTools::AppConfig* app = BuildTools::AppConfig::Instance();
    if (app)
        KozuGames::android::WebOpener::Open(app->*field);
}

void SetActive(engine::Component* component, bool active) {
    if (component)
        component->gameObject()->SetActive(active);
}

// Scales `image` uniformly so it covers the canvas.
void Cover(engine::UI::Image* image, engine::Vector2 canvas) {
    if (!image)
        return;
    engine::RectTransform* t = image->transform();
    const engine::Vector2 size = t->sizeDelta();
    if (size.x <= 0 || size.y <= 0 || canvas.x <= 0)
        return;
    // The larger of the two ratios wins, so the image may overhang on one axis but leaves no gap.
    // A 1080x1920 image on a 1080x2400 canvas scales by 2400 / 1920 = 1.25 and becomes 1350 wide.
    const float scale =
        canvas.y / canvas.x >= size.y / size.x ? canvas.y / size.y : canvas.x / size.x;
    t->set_localScale({scale, scale, 1});
}

}  // namespace

void LoginPanel::InitEvent() {
    onShow.onPlay = [this] { Login(); };
}

void LoginPanel::Init() {
    PanelBase::Init();
    Cover(bgImg, GameDataManager::Instance()->viewConfig.realSize);
    // The stored value is inverted: only 0 means agreed, so a first run starts unticked and
    // ButtonDown refuses the login buttons.
    _isToggle = PlayerPrefs::GetInt(SavedKeys::AgreeWithProtocol, 1) == 0;
    if (toggle) {
        // Set before the listener is added and without notifying, so restoring the tick does not
        // write it back to storage.
        toggle->SetIsOnWithoutNotify(_isToggle);
        toggle->onValueChanged.AddListener([this](bool isOn) { OnAgreementChanged(isOn); });
    }
    if (wcLogin)
        wcLogin->AddListener([this] { AccountLogin(); });
    if (apLogin)
        apLogin->AddListener([this] { AccountLogin(); });
    if (touristLogin)
        touristLogin->AddListener([this] { GuestLogin(); });
    if (userAgreement)
        userAgreement->AddListener([] { OpenUrl(&BuildTools::AppConfig::userAgreementUrl); });
    if (privacyPolicies)
        privacyPolicies->AddListener([] { OpenUrl(&BuildTools::AppConfig::privacyPolicyUrl); });
    // Only wcLogin of the two account buttons is shown later, so it moves to the midpoint of the
    // pair. Build puts them at x -230 and 230, which gives x 0.
    if (wcLogin) {
        engine::RectTransform* wc = wcLogin->transform();
        engine::Vector2 middle = wc->anchoredPosition();
        if (apLogin)
            middle = (middle + apLogin->transform()->anchoredPosition()) * 0.5f;
        wc->set_anchoredPosition(middle);
        wc->set_localScale({1.1f, 1.1f, 1});
    }
    // Everything Login may reveal starts hidden; Build has already hidden apLogin and
    // touristLogin.
    SetActive(wcLogin, false);
    SetActive(toggle, false);
    if (scrollBar)
        scrollBar->SetActive(false);
}

// Decides in order: a remembered guest goes straight to loading while the cash layer is off, then
// needLogin brings up the buttons, and otherwise loading starts and OnLoaded judges the login
// flags.
void LoginPanel::Login() {
    LoginConfig& login = GameDataManager::Instance()->loginConfig;
    const bool cashOn = CashLayerOn();
    const bool guestChosen = PlayerPrefs::GetInt(SavedKeys::TouristLoginKey, 0) == 1;
    if (!cashOn && guestChosen) {
        // OnLoaded lets the player through on this flag, so it has to be set before loading ends.
        login.touristLogin = true;
        HintViewManager::Toast(PuzzleText("游客登录"));
        ToLoading();
        return;
    }
    if (login.needLogin) {
        SetActive(wcLogin, true);
        SetActive(toggle, true);
        // The bar is still showing when OnLoaded sends the player back here.
        if (scrollBar)
            scrollBar->SetActive(false);
        // Guest play is offered only while the cash layer is off.
        SetActive(touristLogin, !cashOn && !guestChosen);
        return;
    }
    ToLoading();
}

bool LoginPanel::ButtonDown() {
    // The sound comes before the agreement check, so a refused tap is heard too.
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayOneSound(audio->button, 1);
    if (!_isToggle) {
        HintViewManager::Toast(PuzzleText("请先同意用户协议和隐私政策"));
        return false;
    }
    return true;
}

void LoginPanel::AccountLogin() {
    if (ButtonDown())
        PlayerPrefs::SetInt(SavedKeys::TouristLoginKey, 0);
}

// The flag serves the load that starts now; the stored key lets a later Login take the guest
// shortcut.
void LoginPanel::GuestLogin() {
    if (!ButtonDown())
        return;
    GameDataManager::Instance()->loginConfig.touristLogin = true;
    ToLoading();
    PlayerPrefs::SetInt(SavedKeys::TouristLoginKey, 1);
}

void LoginPanel::OnAgreementChanged(bool isOn) {
    _isToggle = isOn;
    PlayerPrefs::SetInt(SavedKeys::AgreeWithProtocol, isOn ? 0 : 1);
}

// Needs `bar`, because the end of its fill tween is what calls OnLoaded.
void LoginPanel::ToLoading() {
    if (!bar)
        return;
    // Loading can run more than once per show, so the bar is emptied before each run.
    bar->set_fillAmount(0);
    SetActive(wcLogin, false);
    SetActive(apLogin, false);
    SetActive(touristLogin, false);
    SetActive(toggle, false);
    if (scrollBar)
        scrollBar->SetActive(true);
    // Stops a fill still running on this image, so two tweens do not drive the same fill amount.
    engine::DOTween::Kill(bar);
    // Linear easing keeps the fill in step with time: with loadTime 1.2 the bar is half full after
    // 0.6 s.
    engine::DOFillAmount(bar, 1, loadTime)->SetEase(engine::Ease::Linear).OnComplete([this] {
        OnLoaded();
    });
}

void LoginPanel::OnLoaded() {
    LoginConfig& login = GameDataManager::Instance()->loginConfig;
    if (login.login || login.touristLogin) {
        KozuGames::android::GameCenterCtl::LoginGameCenter();
        gameObject()->SetActive(false);
        // Records whether this session was entered as a guest.
        login.isTourist = login.touristLogin;
        ViewManager::Instance()->ShowPanel(PanelType::Game);
        GameManager::Instance()->ShowMap();
        LocalAdManager::Instance()->ShowSplash();
        return;
    }
    HintViewManager::Toast(PuzzleText("请重新登录"));
    // Must be set before Login runs; otherwise Login would go straight back to loading and end up
    // here again.
    login.needLogin = true;
    Login();
}

}  // namespace Number

namespace Number {

// Only creates and places the nodes and fills in the panel's pointers; the listeners and the
// stored agreement state come from Init.
engine::GameObject* LoginPanel::Build(engine::GameObject* parent) {
    using namespace UiFactory;
    using engine::Color;
    using engine::GameObject;
    using engine::TextAnchor;

    GameObject* root = GameObject::Create("LoginPanel", parent);
    root->transform()->StretchToParent();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* panel = root->AddComponent<LoginPanel>();
    panel->panelType = PanelType::Login;
    panel->sortingOrder = 900;

    GameObject* bg = Node(root, "Bg", {0, 0}, {1080, 1920});
    panel->bgImg = AddImage(bg, "Shape/Backdrop");
    panel->bgImg->type = engine::UI::Image::Type::Simple;

    AddText(root, "Title", "2048", 220, {0, 420}, {1000, 260}, TextAnchor::MiddleCenter,
            Color::white());
    LocalizeText(AddText(root, "Subtitle", "登录副标题", 56, {0, 250}, {1000, 90},
                         TextAnchor::MiddleCenter, Color(1, 1, 1, 0.9f), "body"),
                 "登录副标题");

    panel->wcLogin = AddButton<SimplenessButton>(root, "WcLogin", "微信登录", {-230, -420},
                                                 {400, 140}, Color::FromRgba8(0x3c, 0xc8, 0x6e));
    panel->apLogin =
        AddButton<SimplenessButton>(root, "ApLogin", "Apple 登录", {230, -420}, {400, 140}, Ink());
    LocalizeLabel(panel->wcLogin->gameObject(), "微信登录");
    LocalizeLabel(panel->apLogin->gameObject(), "苹果登录");
    // Hidden, but its position still counts: Init uses it to centre wcLogin.
    panel->apLogin->gameObject()->SetActive(false);
    panel->touristLogin = AddButton<SimplenessButton>(root, "TouristLogin", "游客登录", {0, -600},
                                                      {520, 140}, Accent());
    LocalizeLabel(panel->touristLogin->gameObject(), "游客登录按钮");
    panel->touristLogin->gameObject()->SetActive(false);

    // The agreement box: a tick box, its sentence and the two links.
    GameObject* agree = Node(root, "Agreement", {0, -780}, {960, 140});
    GameObject* box = Node(agree, "Box", {-420, 0}, {64, 64});
    auto* boxImage = AddImage(box, "Shape/Box", Color::white());
    GameObject* tick = Node(box, "Checkmark", {0, 0}, {40, 40});
    auto* tickImage = AddImage(tick, "Shape/Disc", UiFactory::Sky());
    // The tick lies over the box, so with its raycasts off a tap there reaches the box image.
    tickImage->raycastTarget = false;
    // The toggle sits on the Agreement node and not on the box, so showing or hiding the toggle's
    // object also shows or hides the sentence and both links.
    auto* toggle = agree->AddComponent<engine::Toggle>();
    toggle->set_targetGraphic(boxImage);
    toggle->set_graphic(tickImage);
    toggle->SetIsOnWithoutNotify(false);
    panel->toggle = toggle;
    LocalizeText(AddText(agree, "Text", "我已阅读并同意", 36, {50, 30}, {820, 60},
                         TextAnchor::MiddleCenter, Color::white(), "body"),
                 "我已阅读并同意");
    // The button is fully transparent with an empty label and serves as the tap area; the visible
    // link text is a child of the same 380x60 size. The privacy link below is built the same way.
    panel->userAgreement = AddButton<SimplenessButton>(agree, "UserAgreement", "", {-110, -35},
                                                       {380, 60}, Color(1, 1, 1, 0));
    LocalizeText(AddText(panel->userAgreement->gameObject(), "Text", "用户协议", 36, {0, 0},
                         {380, 60}, TextAnchor::MiddleCenter, Accent(), "body"),
                 "用户协议");
    panel->privacyPolicies = AddButton<SimplenessButton>(agree, "PrivacyPolicies", "", {270, -35},
                                                         {380, 60}, Color(1, 1, 1, 0));
    LocalizeText(AddText(panel->privacyPolicies->gameObject(), "Text", "隐私政策", 36, {0, 0},
                         {380, 60}, TextAnchor::MiddleCenter, Accent(), "body"),
                 "隐私政策");

    // The loading bar.
    GameObject* scroll = Node(root, "ScrollBar", {0, -560}, {800, 56});
    AddImage(scroll, "Shape/Pill", Color(1, 1, 1, 0.35f))->raycastTarget = false;
    // The fill is a pill of its own full size, cut by the fill amount: its ends are as
    // round as the track's, so no square corner shows outside the track.
    constexpr int kFillWidth = 784, kFillHeight = 40;
    // Registered before AddImage below asks for the sprite by this name. The fill is 16 smaller
    // than the 800x56 track in both directions, which leaves a margin of 8 on every side.
    engine::Resources::RegisterSprite("Number/LoadingFill", kFillWidth, kFillHeight, [] {
        return engine::Painter::RoundedBox(kFillWidth, kFillHeight,
                                           {Accent(), AccentDark(), kFillHeight / 2.0f});
    });
    GameObject* fill = Node(scroll, "Bar", {0, 0}, {kFillWidth, kFillHeight});
    panel->bar = AddImage(fill, "Number/LoadingFill");
    // The fill amount cuts the image only in Filled mode; at 0.5 it shows 392 of the 784 width.
    panel->bar->type = engine::UI::Image::Type::Filled;
    panel->bar->fillMethod = engine::UI::Image::FillMethod::Horizontal;
    panel->bar->fillOrigin = 0;
    panel->bar->set_fillAmount(0);
    panel->bar->raycastTarget = false;
    // A child of the track, so the loading text appears and disappears with the bar.
    LocalizeText(AddText(scroll, "Text", "加载中", 40, {0, 70}, {800, 60}, TextAnchor::MiddleCenter,
                         Color::white(), "body"),
                 "加载中");
    // Still active here; Init hides it and ToLoading shows it.
    panel->scrollBar = scroll;
    return root;
}

}  // namespace Number
