/*
 * Lets the player preview backgrounds, unlock them and put one to use. Opening the window reloads
 * the unlocked list, updates the cards from it and selects the background in use. A tap then moves
 * _tempBgId, while _bgId keeps the one in use until confirm. The lock state of the selected card
 * decides which of two button pairs is shown, and both unlock routes end in Unlock, which saves
 * the list. Unlocking does not switch the background; that takes a confirm.
 */
#include "Number/UI/Window/SetMoldWindow.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/HintViewManager.h"
#include "Number/Manager/TextLookup.h"
#include "Number/UI/Window/GameWindowLayout.h"
#include "Number/UI/Window/MoldItem.h"
#include "Number/UI/Window/WindowRewards.h"

namespace Number {

using frameworks::ui::WindowArt;

void SetMoldWindow::InitEvent() {
    // The array index doubles as the background id, because Build stores each card at the index
    // equal to its id. Build must have filled all the slots before this runs, since the cards are
    // used here without a null check.
    for (int i = 0; i < kItemCount; ++i) {
        items[i]->btn->AddListener([this, i] {
            PlayButtonSound();
            Select(i, true);
        });
    }
    y->AddListener([this] { OnVideoUnlock(); });
    n->AddListener([this] { OnGoldUnlock(); });
    confirm->AddListener([this] { OnConfirm(); });
    for (SimplenessButton* button : {close, closeBtn}) {
        button->AddListener([this] {
            PlayButtonSound();
            Hide();
        });
    }
    onShow.onPlay = [this] { OnShow(); };
}

void SetMoldWindow::OnShow() {
    _bgMold = GameDataManager::LoadJson<BgMold>(BgMold::FilePath());
    // A missing or empty list is seeded with background 0 and saved at once, so at least one card
    // is unlocked from the first opening.
    if (_bgMold.list.empty()) {
        _bgMold.list.push_back(0);
        GameDataManager::SaveJson(_bgMold, BgMold::FilePath());
    }
    // This must come before Select, which reads each card's isLock. An id outside 0 to 8, for
    // example from an edited save, is logged and skipped.
    for (int id : _bgMold.list) {
        if (MoldItem* item = ItemOf(id))
            item->Show(false);
        else
            engine::Debug::LogWarning("bgId.json lists an unknown background " +
                                      std::to_string(id));
    }
    _bgId = GameDataManager::Instance()->gameConfig.BackgroundId();
    Select(_bgId, false);
    // Overrides the choice Select has just made: the background in use is offered with confirm and
    // close whatever its card's lock state says.
    SetButton(true);
}

// Gives null for an id outside the grid, so callers can pass ids straight from saved data.
MoldItem* SetMoldWindow::ItemOf(int id) const {
    return id >= 0 && id < kItemCount ? items[id] : nullptr;
}

void SetMoldWindow::PlayButtonSound() {
    AudioManager* audio = AudioManager::Instance();
    audio->PlayOneSound(audio->button, 1);
}

void SetMoldWindow::Select(int id, bool isAnim) {
    // Only the candidate changes here; nothing is saved or applied. An id that matches no card
    // deselects them all and leaves the buttons as they were.
    _tempBgId = id;
    for (MoldItem* item : items) {
        if (item->id == id) {
            item->Select(true, isAnim);
            SetButton(!item->isLock);
        } else {
            item->Select(false, isAnim);
        }
    }
}

// The two pairs occupy the same places, y under confirm and n under close, so exactly one pair may
// be active at a time.
void SetMoldWindow::SetButton(bool isConfirm) {
    y->gameObject()->SetActive(!isConfirm);
    n->gameObject()->SetActive(!isConfirm);
    confirm->gameObject()->SetActive(isConfirm);
    close->gameObject()->SetActive(isConfirm);
}

void SetMoldWindow::Unlock(int id) {
    if (_bgMold.Contains(_tempBgId))
        return;
    _bgMold.list.push_back(id);
    // Saved right away, so the unlock is kept even if the player closes the window without
    // confirming.
    GameDataManager::SaveJson(_bgMold, BgMold::FilePath());
    if (MoldItem* item = ItemOf(id))
        item->Show(true);
}

void SetMoldWindow::OnVideoUnlock() {
    PlayButtonSound();
    // The reward may run within this call, when videos are off, or later, after the video. With a
    // price of 400 it pays 200 gold and unlocks the card.
    WindowRewards::GrantAfterVideo(*this, "Revive", [this] {
        GameManager::Instance()->AddGold(price / 2);
        Unlock(_tempBgId);
        SetButton(true);
    });
}

void SetMoldWindow::OnGoldUnlock() {
    PlayButtonSound();
    GameManager* game = GameManager::Instance();
    // Having exactly the price is enough: 400 gold buys a card at 400, while 399 only shows the
    // hint and leaves everything unchanged.
    if (GameDataManager::Instance()->gameConfig.Gold() < price) {
        HintViewManager::Instance()->Show(CashText("goldLimit"), HintAnimType::UpAndFadeOut, 0,
                                          1.6f);
        return;
    }
    game->AddGold(-price);
    Unlock(_tempBgId);
    SetButton(true);
}

void SetMoldWindow::OnConfirm() {
    PlayButtonSound();
    // The background is switched only for an unlocked card that differs from the one in use. In
    // the other cases confirm merely closes the window.
    if (_bgMold.Contains(_tempBgId) && _tempBgId != _bgId) {
        _bgId = _tempBgId;
        GameManager::Instance()->SetBgId(_tempBgId);
    }
    Hide();
}

engine::GameObject* SetMoldWindow::Build(engine::GameObject* parent) {
    GameWindowLayout layout(parent, "SetMoldWindow");
    auto* window = layout.root->AddComponent<SetMoldWindow>();
    window->windowType = WindowType::SetMold;
    layout.Attach(window);

    engine::GameObject* card =
        WindowArt::CardWithTitle(layout.content, {0, 80}, {920, 1180}, "选择背景");
    LocalizeLabel(card, "选择背景", "Band/Title");
    // The close button sits on the band's right end: the title keeps clear of it.
    if (engine::GameObject* title = card->Find("Band/Title"))
        title->transform()->set_sizeDelta({640, 130});
    engine::GameObject* grid = WindowArt::Node(card, "Items", {0, -40}, {840, 840});
    for (int id = 0; id < kItemCount; ++id) {
        // Ids fill a 3 by 3 grid row by row from the top left, 270 apart, with id 4 in the centre.
        // Id 5 gives column 2 and row 1, so {270, 0}; id 7 gives column 1 and row 2, so {0, -270}.
        const float x = static_cast<float>(id % 3 - 1) * 270;
        const float yPos = static_cast<float>(1 - id / 3) * 270;
        MoldItem* item = MoldItem::Build(grid, id, {x, yPos});
        window->items[id] = item;
        // Mirrored, the preview and its labels (flipped once already) read as the board.
        window->turnedBackWhenMirrored.push_back(item->preview);
        for (engine::Text* label :
             item->preview->gameObject()->GetComponentsInChildren<engine::Text>(true))
            window->turnedBackWhenMirrored.push_back(label->rectTransform());
    }
    engine::GameObject* closeFace =
        WindowArt::ImageNode(card, "CloseBtn", WindowArt::Close, {400, 550}, {110, 110})
            ->gameObject();
    window->closeBtn = GameWindowLayout::MakeButton(closeFace);
    // Locked card selected: the two unlocks; unlocked: confirm and close.
    window->y = layout.Button("Y", WindowArt::ButtonGreen, "免费", {-220, -660}, {400, 150},
                              WindowArt::Play);
    LocalizeLabel(window->y->gameObject(), "免费");
    // The price is written into the label once, at build time, so a later change of price would
    // not show here. It is a plain number and gets no localized label.
    engine::GameObject* buy = WindowArt::ButtonFace(layout.content, "N", WindowArt::ButtonOrange,
                                                    std::to_string(window->price), {220, -660},
                                                    {400, 150}, WindowArt::Coin);
    window->n = GameWindowLayout::MakeButton(buy);
    window->confirm =
        layout.Button("Confirm", WindowArt::ButtonBlue, "使用", {-220, -660}, {400, 150});
    LocalizeLabel(window->confirm->gameObject(), "使用");
    window->close = layout.Button("Close", WindowArt::ButtonGrey, "关闭", {220, -660}, {400, 150});
    LocalizeLabel(window->close->gameObject(), "关闭");
    return layout.Finish();
}

}  // namespace Number
