#include "Number/UI/Window/NoviceGuideWindow.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/UI/Window/GameWindowLayout.h"

namespace Number {

using frameworks::ui::WindowArt;

void NoviceGuideWindow::InitEvent() {
    ViewConfig& view = GameDataManager::Instance()->viewConfig;
    gameContentZone->set_anchoredPosition(view.gameBoxOffset);
    gameContentZone->set_sizeDelta(view.gameContentSize);
    gameBoxZone->set_sizeDelta(view.gameBoxBgSize);
    item->set_sizeDelta(view.numberSize);
    btn->onClick.AddListener([this] {
        Hide();
        if (GameMainContent* game = GameMainContent::Instance())
            game->Click(_index);
    });
    onHide.onPlay = [this] {
        hand->gameObject()->SetActive(false);
        KillSequence();
        // The guide never returns once the player has followed it.
        GameDataManager::Instance()->gameConfig.set_IsNewPlayer(false);
    };
}

void NoviceGuideWindow::KillSequence() {
    if (_sq)
        _sq->Kill();
    _sq.reset();
}

void NoviceGuideWindow::ClearAnim(UiIndex idx, engine::Vector2 pos) {
    _index = idx;
    item->set_anchoredPosition(pos);
    hand->set_anchoredPosition(pos);
    clickAnim->set_anchoredPosition(pos);
    hand->gameObject()->SetActive(true);
    btn->set_interactable(true);
    KillSequence();

    // Start of the loop: the hand waits in the screen's lower-right corner.
    const engine::Vector2 realSize = GameDataManager::Instance()->viewConfig.realSize;
    clickAnim->gameObject()->SetActive(false);
    hand->set_localScale({1, 1, 1});
    hand->set_anchoredPosition({realSize.x * 0.5f, -realSize.y * 0.5f});

    _sq = engine::DOTween::Sequence();
    _sq->Insert(0, engine::DOAnchorPos(hand, pos, kSlideSeconds));
    _sq->Insert(kSlideSeconds,
                engine::DOPunchScale(hand, {-0.3f, -0.3f, -0.3f}, kPunchSeconds, 3, 0));
    _sq->InsertCallback(kSlideSeconds, [this] { clickAnim->gameObject()->SetActive(true); });
    _sq->AppendInterval(kTapPauseSeconds);
    _sq->AppendCallback([this] { clickAnim->gameObject()->SetActive(false); });
    _sq->SetLoops(-1);
    _sq->SetTarget(gameObject());
}

engine::GameObject* NoviceGuideWindow::Build(engine::GameObject* parent) {
    GameWindowLayout layout(parent, "NoviceGuideWindow");
    auto* window = layout.root->AddComponent<NoviceGuideWindow>();
    window->windowType = WindowType::NoviceGuide;
    // Its highlight sits on a board cell, and the board keeps its columns in every language.
    window->mirrorForRightToLeft = false;
    layout.Attach(window);
    // The guide stands over the board without dimming it; its clear mask keeps taps off
    // every tile but the hinted one. No opening motion.
    layout.mask->GetComponent<engine::UI::Image>()->set_color(engine::Color::clear());
    window->anim.windowShowType = WindowAnimType::None;
    window->anim.windowHideType = WindowAnimType::None;
    layout.content->transform()->StretchToParent();

    engine::GameObject* contentZone =
        WindowArt::Node(layout.content, "GameContentZone", {0, 0}, {0, 1080});
    contentZone->transform()->set_anchorMin({0, 0.5f});
    contentZone->transform()->set_anchorMax({1, 0.5f});
    window->gameContentZone = contentZone->transform();
    engine::GameObject* boxZone = WindowArt::Node(contentZone, "GameBoxZone", {0, 0}, {1028, 1038});
    window->gameBoxZone = boxZone->transform();

    // Under the prop row, clear of the scores at the top and of the board.
    engine::Text* tip = LocalizeText(WindowArt::TextNode(layout.content, "Tip", "发光提示", {0, 62},
                                                         {1000, 100}, 48, engine::Color::white()),
                                     "发光提示");
    tip->rectTransform()->set_anchorMin({0.5f, 0});
    tip->rectTransform()->set_anchorMax({0.5f, 0});
    engine::UI::Image* highlight =
        WindowArt::ImageNode(boxZone, "Item", WindowArt::TapRing, {0, 0}, {200, 200},
                             engine::Color(1.0f, 0.9f, 0.4f, 0.9f));
    window->item = highlight->rectTransform();
    // The transparent button over the hinted tile takes the tap.
    engine::UI::Image* hit = WindowArt::ImageNode(highlight->gameObject(), "Btn", "", {0, 0},
                                                  {200, 200}, engine::Color::clear());
    hit->rectTransform()->StretchToParent();
    window->btn = hit->gameObject()->AddComponent<engine::Button>();
    engine::UI::Image* tap =
        WindowArt::ImageNode(boxZone, "ClickAnim", WindowArt::TapRing, {0, 0}, {220, 220});
    tap->raycastTarget = false;
    window->clickAnim = tap->rectTransform();
    engine::UI::Image* handImage =
        WindowArt::ImageNode(boxZone, "Hand", WindowArt::Hand, {0, 0}, {170, 170});
    handImage->raycastTarget = false;
    // The fingertip, not the picture's centre, rests on the tile.
    handImage->rectTransform()->set_pivot({0.44f, 0.95f});
    window->hand = handImage->rectTransform();
    return layout.Finish();
}

}  // namespace Number
