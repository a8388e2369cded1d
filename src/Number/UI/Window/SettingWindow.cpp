/*
 * Lays out the settings window and connects its buttons. Build creates the controls, InitEvent
 * then sets their final positions and listeners, and each opening refreshes the switches. The
 * switches themselves are handled by AudioSetItem; this class only gives them their type, faces
 * and place. Positions therefore live in two places, and those set in InitEvent win.
 */
#include "Number/UI/Window/SettingWindow.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/KozuGames/android/GameCenterCtl.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/UI/Window/AudioSetItem.h"
#include "Number/UI/Window/GameWindowLayout.h"

namespace Number {

using frameworks::ui::WindowArt;

using KozuGames::android::GameCenterCtl;

void SettingWindow::InitEvent() {
    // Hidden after Build has created it, so the window still holds a valid pointer and the
    // listener below can be attached.
    rankBtn->gameObject()->SetActive(false);
    homeBtn->transform()->set_anchoredPosition({0, 0});
    restartBtn->transform()->set_anchoredPosition({0, -250});
    for (size_t i = 0; i < audioSetItems.size(); ++i) {
        // Only the height is replaced: the initial 320 becomes 250, while the x values -250, 0 and
        // 250 keep the three switches side by side.
        _audioPos[i].y = kSwitchRowY;
        audioSetItems[i]->transform()->set_anchoredPosition(_audioPos[i]);
        audioSetItems[i]->Init();
    }
    close->AddListener([this] {
        AudioManager* audio = AudioManager::Instance();
        audio->PlayOneSound(audio->button, 1);
        Hide();
    });
    // Continuing the game needs nothing but closing the window, so this does the same as the close
    // button, without the click sound.
    homeBtn->AddListener([this] { Hide(); });
    restartBtn->AddListener([this] {
        GameManager::Instance()->Restart();
        Hide();
    });
    rankBtn->AddListener([] { GameCenterCtl::ShowLeaderBoard(); });
    onShow.onPlay = [this] { OnShow(); };
}

void SettingWindow::OnShow() {
    // The trophy count is sent as the score on each opening of the window, not when the count
    // changes.
    GameCenterCtl::UploadScore(GameDataManager::Instance()->gameConfig.Trophy());
    for (AudioSetItem* item : audioSetItems)
        item->Show();
}

namespace {

AudioSetItem* MakeSwitch(engine::GameObject* parent, const char* name, const char* label,
                         ButtonType type) {
    engine::GameObject* face =
        WindowArt::ImageNode(parent, name, WindowArt::Frame, {0, 0}, {220, 240})->gameObject();
    LocalizeText(WindowArt::TextNode(face, "Label", label, {0, 60}, {210, 70}, 40, WindowArt::Ink),
                 label);
    // Both faces have the same place and size, so the switch looks right only while one of them is
    // visible.
    engine::GameObject* on =
        WindowArt::ButtonFace(face, "On", WindowArt::ButtonGreen, "ON", {0, -40}, {170, 100});
    engine::GameObject* off =
        WindowArt::ButtonFace(face, "Off", WindowArt::ButtonGrey, "OFF", {0, -40}, {170, 100});
    LocalizeLabel(on, "开");
    LocalizeLabel(off, "关");
    // The faces must let taps through to the frame behind them, which carries the AudioSetItem.
    for (engine::GameObject* look : {on, off})
        look->GetComponent<engine::UI::Image>()->raycastTarget = false;
    auto* item = face->AddComponent<AudioSetItem>();
    item->rect = face->transform();
    item->animRect = face->transform();
    item->buttonType = type;
    // The order matters to whoever reads this by index: the "on" face is first and the "off" face
    // second.
    item->showItem = {on, off};
    return item;
}

}  // namespace

engine::GameObject* SettingWindow::Build(engine::GameObject* parent) {
    GameWindowLayout layout(parent, "SettingWindow");
    auto* window = layout.root->AddComponent<SettingWindow>();
    window->windowType = WindowType::Setting;
    layout.Attach(window);

    engine::GameObject* card =
        WindowArt::CardWithTitle(layout.content, {0, 40}, {900, 1000}, "设置");
    LocalizeLabel(card, "设置", "Band/Title");
    // The buttons are placed from the card's centre (Init moves them to their rows).
    engine::GameObject* body = WindowArt::Node(card, "Body", {0, -40}, {900, 900});
    // The order must match _audioPos: sound goes to the left, music to the middle and vibration to
    // the right. MakeSwitch puts all three at the centre, and they stay stacked there until
    // InitEvent spreads them out.
    window->audioSetItems = {MakeSwitch(body, "Sound", "音效", ButtonType::Sound),
                             MakeSwitch(body, "Music", "音乐", ButtonType::Music),
                             MakeSwitch(body, "Shake", "震动", ButtonType::Shake)};
    window->homeBtn =
        layout.Button("HomeBtn", WindowArt::ButtonBlue, "继续", {0, 0}, {560, 150}, "", body);
    LocalizeLabel(window->homeBtn->gameObject(), "继续");
    window->restartBtn = layout.Button("RestartBtn", WindowArt::ButtonOrange, "重新开局", {0, -250},
                                       {560, 150}, "", body);
    LocalizeLabel(window->restartBtn->gameObject(), "重新开局");
    window->rankBtn =
        layout.Button("RankBtn", WindowArt::ButtonGreen, "排行榜", {0, -400}, {560, 150}, "", body);
    LocalizeLabel(window->rankBtn->gameObject(), "排行榜");
    engine::GameObject* closeFace =
        WindowArt::ImageNode(card, "Close", WindowArt::Close, {390, 450}, {110, 110})->gameObject();
    window->close = GameWindowLayout::MakeButton(closeFace);
    return layout.Finish();
}

}  // namespace Number
