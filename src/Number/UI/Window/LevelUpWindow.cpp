/*
 * Presents a reached level and its gold reward. As the window starts to open, OnShow fills the
 * texts and parks the new level below its place; once it is open, OnShown slides the level up and
 * enables the buttons. The start of hiding disables them again. `_anim` holds the slide, and both
 * show steps clear it before they touch `up`.
 */
#include "Number/UI/Window/LevelUpWindow.h"

#include <string>

#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/UI/Window/GameWindowLayout.h"
#include "Number/UI/Window/WindowRewards.h"

namespace Number {

using frameworks::ui::WindowArt;

// The award is read once here and is the same `newNumberAward` that the new-number window uses.
// The wiring receives the address of `_award`, so that field must live as long as the button
// handlers.
void LevelUpWindow::InitEvent() {
    _award = GameDataManager::Instance()->gameConfig.newNumberAward;
    onShow.onPlay = [this] { OnShow(); };
    onShow.delay = [this] { OnShown(); };
    onHide.onPlay = [this] { SetButtonsClickable(false); };
    WindowRewards::WireAwardButtons(*this, y, n, "levelUp", &_award, [this] { Hide(); });
}

// Expects the saved level to be raised already: with Level() at 7 the texts read "lv.6" and
// "lv.7".
void LevelUpWindow::OnShow() {
    AudioManager* audio = AudioManager::Instance();
    audio->SetVibrator(30);
    audio->PlayOneSound(audio->mergeLevelUp, 1);
    _level = GameDataManager::Instance()->gameConfig.Level();
    left->set_text("lv." + std::to_string(_level - 1));
    right->set_text("lv." + std::to_string(_level));
    goldAward->set_text(WindowRewards::GoldAwardText(_award, mirrored()));
    // A slide left from an earlier show would go on moving `up`, so it is killed before the node
    // is put 100 below its resting place.
    KillAnim();
    up->set_anchoredPosition({0, -100});
}

// The buttons become clickable as the slide starts, so the player need not wait the 0.6 seconds
// for it to end.
void LevelUpWindow::OnShown() {
    KillAnim();
    _anim = engine::DOAnchorPos(up, {0, 0}, kSlideSeconds);
    _anim->OnComplete([this] { up->set_anchoredPosition({0, 0}); });
    SetButtonsClickable(true);
}

// Dropping the pointer after the kill lets the next call skip a finished or killed tween. With no
// tween it does nothing.
void LevelUpWindow::KillAnim() {
    if (_anim)
        _anim->Kill();
    _anim.reset();
}

// Both buttons change together, so taking the award by one also shuts off the other while the
// window closes.
void LevelUpWindow::SetButtonsClickable(bool clickable) {
    y->click = clickable;
    n->click = clickable;
}

engine::GameObject* LevelUpWindow::Build(engine::GameObject* parent) {
    GameWindowLayout layout(parent, "LevelUpWindow");
    auto* window = layout.root->AddComponent<LevelUpWindow>();
    window->windowType = WindowType::LevelUp;
    layout.Attach(window);

    engine::GameObject* card =
        WindowArt::CardWithTitle(layout.content, {0, 60}, {900, 860}, "升级");
    LocalizeLabel(card, "升级", "Band/Title");
    // `Left` sits directly in this node and stays still, while the new level's badge and text
    // share the `Up` node. Moving that one node therefore moves both, and its rest position of 0
    // lines the badges up.
    engine::GameObject* levels = WindowArt::Node(card, "Levels", {0, 60}, {800, 300});
    WindowArt::ImageNode(levels, "LeftBadge", WindowArt::Frame, {-220, 0}, {280, 200});
    window->left =
        WindowArt::TextNode(levels, "Left", "", {-220, 0}, {260, 160}, 72, WindowArt::SoftInk);
    engine::Text* arrow =
        WindowArt::TextNode(levels, "Arrow", ">", {0, 0}, {120, 160}, 96, WindowArt::GoldInk);
    window->turnedBackWhenMirrored.push_back(arrow->rectTransform());
    // The new level is inside `Up`, which slides up into place once the window is open.
    engine::GameObject* upNode = WindowArt::Node(levels, "Up", {0, 0}, {800, 300});
    WindowArt::ImageNode(upNode, "RightBadge", WindowArt::ButtonOrange, {220, 0}, {280, 200});
    window->right =
        WindowArt::TextNode(upNode, "Right", "", {220, 6}, {260, 160}, 80, engine::Color::white());
    window->up = upNode->transform();
    // Must run after both badges exist, because it switches off raycasts just for images already
    // under `levels`. Passing true includes inactive children. The coin lies outside this node and
    // is switched off on its own.
    for (engine::UI::Image* image : levels->GetComponentsInChildren<engine::UI::Image>(true))
        image->raycastTarget = false;
    engine::GameObject* gold = WindowArt::Node(card, "Gold", {0, -230}, {420, 110});
    WindowArt::ImageNode(gold, "Coin", WindowArt::Coin, {-80, 0}, {96, 96})->raycastTarget = false;
    window->goldAward =
        WindowArt::TextNode(gold, "GoldAward", "", {0, 0}, {400, 100}, 64, WindowArt::GoldInk);
    const GameWindowLayout::AwardButtons buttons = layout.AddAwardButtons();
    window->y = buttons.y;
    window->n = buttons.n;
    return layout.Finish();
}

}  // namespace Number
