/*
 * Shows the result of a finished board and offers a new one. Build makes the object tree and fills
 * the component's pointers, InitEvent wires the show event and the restart button, and OnShow
 * refreshes the texts from the saved game data. InitEvent dereferences `restart` without a check,
 * so Build has to come first.
 */
#include "Number/UI/Window/GameOverWindow.h"

#include <string>

#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Frameworks/KozuGames/android/GameCenterCtl.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/Item/NumberShowItem.h"
#include "Number/Manager/AudioManager.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/UI/Window/GameWindowLayout.h"

namespace Number {

using frameworks::ui::WindowArt;

// Restart goes through GameManager. The window itself changes no board data; it asks to be hidden
// and then hands over.
void GameOverWindow::InitEvent() {
    onShow.onPlay = [this] { OnShow(); };
    restart->AddListener([this] {
        Hide();
        GameManager::Instance()->Restart();
    });
}

// Reads the values again on each show, since the tree is reused and still holds the texts of the
// previous board.
void GameOverWindow::OnShow() {
    AudioManager* audio = AudioManager::Instance();
    audio->PlayOneSound(audio->failed, 1);
    const GameStatusConfig& progress = GameDataManager::Instance()->gameConfig;
    // SetType takes the number's id, which is its power of two and not the number itself: id 6
    // stands for 64.
    item->SetType(progress.HighestId());
    if (highestScore)
        highestScore->set_text(std::to_string(progress.Trophy()));
    _score = progress.Score();
    score->set_text(std::to_string(_score));
    // Uploads the best score, not this board's score. It is sent on each show, even when the
    // record did not change.
    KozuGames::android::GameCenterCtl::UploadScore(progress.Trophy());
}

engine::GameObject* GameOverWindow::Build(engine::GameObject* parent) {
    GameWindowLayout layout(parent, "GameOverWindow");
    auto* window = layout.root->AddComponent<GameOverWindow>();
    window->windowType = WindowType::GameOver;
    layout.Attach(window);

    // The card is centred at y 60 and is 980 high, so its lower edge is at -430. The restart
    // button, centred at -580 and 160 high, begins at -500, which leaves a gap of 70.
    engine::GameObject* card =
        WindowArt::CardWithTitle(layout.content, {0, 60}, {880, 980}, "游戏结束");
    LocalizeLabel(card, "游戏结束", "Band/Title");
    LocalizeText(WindowArt::TextNode(card, "HighestLabel", "最大数字", {0, 300}, {700, 70}, 44,
                                     WindowArt::SoftInk, "body"),
                 "最大数字");
    window->item = GameWindowLayout::NumberShow(card, "Item", {0, 130}, {240, 240});
    // Children are placed relative to this node. The two boxes are 340 wide at x -190 and 190, so
    // they cover -360..-20 and 20..360, with 40 between them.
    engine::GameObject* scores = WindowArt::Node(card, "Scores", {0, -220}, {760, 280});
    WindowArt::ImageNode(scores, "ScoreBox", WindowArt::Frame, {-190, 0}, {340, 240})
        ->raycastTarget = false;
    LocalizeText(WindowArt::TextNode(scores, "ScoreLabel", "分数", {-190, 70}, {320, 60}, 40,
                                     WindowArt::SoftInk, "body"),
                 "分数");
    window->score =
        WindowArt::TextNode(scores, "Score", "", {-190, -20}, {320, 110}, 72, WindowArt::Ink);
    WindowArt::ImageNode(scores, "BestBox", WindowArt::Frame, {190, 0}, {340, 240})->raycastTarget =
        false;
    LocalizeText(WindowArt::TextNode(scores, "BestLabel", "最高分", {190, 70}, {320, 60}, 40,
                                     WindowArt::SoftInk, "body"),
                 "最高分");
    window->highestScore = WindowArt::TextNode(scores, "HighestScore", "", {190, -20}, {320, 110},
                                               72, WindowArt::GoldInk);
    window->restart =
        layout.Button("Restart", WindowArt::ButtonOrange, "重新开始", {0, -580}, {620, 160});
    LocalizeLabel(window->restart->gameObject(), "重新开始");
    return layout.Finish();
}

}  // namespace Number
