#include "Number/UI/Panel/GamePanel.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/Animator.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "Frameworks/KozuGames/ad/AdScreenState.h"
#include "Number/Base/ButtonClickAnim.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Base/LocalizedLabel.h"
#include "Number/Game/BoardScene.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Item/NumberShowItem.h"
#include "Number/Item/PropNumberItem.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/TextLookup.h"
#include "Number/Manager/ViewManager.h"
#include "Number/UI/Panel/ItemList.h"
#include "Number/UI/Panel/LevelBarItem.h"
#include "Number/UI/Panel/PropItem.h"
#include "RedPacketCumulative/Panes/CashPanes.h"
#include "RedPacketCumulative/ScratchCard/GuaGuaCard.h"

namespace Number {

namespace UiFactory = frameworks::ui::UiFactory;

using engine::Vector3;

void GamePanel::InitEvent() {
    // The labels are read from the stored status when the show motion plays, not in Init.
    onShow.onPlay = [this] { ShowAll(); };
}

void GamePanel::Init() {
    // The callbacks capture this, so the board must not call them once the panel is gone; Build
    // makes the board under the panel's own root. The struct is moved into the board and must not
    // be used afterwards.
    GameContentEvent events;
    events.HighestScoreUpdate = [this](int count) { ShowHighestScore(count); };
    events.NumberUpdate = [this](int id) { ShowNumber(id); };
    events.NumberBgUpdate = [this] { SetBgId(); };
    events.ScoreUpdate = [this](int count) { ShowScore(count); };
    events.GoldUpdate = [this](int count, bool isAnim) { ShowGold(count, isAnim); };
    events.LevelUpdate = [this](int level, float percent) { ShowLevel(level, percent); };
    events.SetPropClickStatus = [this](bool isOn) { SetPropClickStatus(isOn); };
    events.SetPropStatus = [this](PropType type) { SetPropStatus(type); };
    events.SetReplaceTarget = [this](int currId, int endId) { SetReplaceTarget(currId, endId); };
    if (game)
        game->InitEvent(std::move(events));
    PanelBase::Init();
    if (award)
        award->AddListener([] { ViewManager::Instance()->ShowWindow(WindowType::SetMold); });
    if (setting)
        setting->AddListener([] { ViewManager::Instance()->ShowWindow(WindowType::Setting); });
    const ViewConfig& view = GameDataManager::Instance()->viewConfig;
    for (PropItem* prop : propItems)
        prop->Init();
    // The offset is laid out for a height of 1920 and grows with the screen: at 2400 it is 230 *
    // 2400 / 1920 = 287.5.
    if (bottom)
        bottom->set_anchoredPosition({0, 230 * view.realSize.y / 1920});
    // A prop's action locks the top buttons and all props; the close button below unlocks them
    // again.
    for (PropItem* prop : propItems)
        prop->action = [this] { SetPropClickStatus(false); };
    for (PropItem* prop : propItems) {
        // The panel keeps no note of the armed prop itself. Type and isFree go straight to the
        // board.
        prop->arm = [this](PropType type, bool isFree) {
            if (game)
                game->SetPropStatus(type, isFree);
        };
    }
    if (closeBtn) {
        // Cancelling first disarms the prop on the board with None, then unlocks the clicks here
        // directly, so they come back even without a board.
        closeBtn->AddListener([this] {
            if (game)
                game->SetPropStatus(PropType::None, false);
            SetPropClickStatus(true);
        });
    }
}

float GamePanel::RoomScale(float panelHeight, float bannerHeight) {
    if (!(panelHeight > 0) || !(bannerHeight > 0))
        return 1;
    return std::clamp((panelHeight - bannerHeight) / panelHeight, 0.5f, 1.0f);
}

void GamePanel::Update() {
    using KozuGames::ad::AdScreenState;
    engine::RectTransform* t = transform();
    engine::RectTransform* parent = t->parent();
    const float canvasScale = parent ? parent->lossyScale().y : 1.0f;
    const float banner = canvasScale > 0 ? AdScreenState::bannerPixels() / canvasScale : 0.0f;
    const float scale = RoomScale(t->rect().height, banner);
    const engine::Vector2 pivot{0.5f, AdScreenState::bannerBottom() ? 1.0f : 0.0f};
    t->set_pivot(pivot);
    t->set_localScale({scale, scale, 1});
    // The armed prop's dimming still covers the whole screen: it grows from the panel's top
    // edge, where its hint hangs, by what the panel gave up.
    if (mask) {
        const engine::Vector2 size{t->rect().width, t->rect().height};
        mask->transform()->set_pivot({0.5f, 1});
        mask->transform()->set_sizeDelta(size * (1 / scale - 1));
    }
}

void GamePanel::ShowAll() {
    const GameStatusConfig& status = GameDataManager::Instance()->gameConfig;
    ShowScore(status.Score());
    ShowHighestScore(status.Trophy());
    ShowGold(status.Gold());
    if (numberShow)
        numberShow->SetType(std::max(status.HighestId() + 1, 4));
    if (levelBar) {
        const int level = status.Level();
        levelBar->SetLevel(level, static_cast<float>(status.Experience()) /
                                      static_cast<float>(status.MaxExperience()));
    }
    for (PropItem* prop : propItems)
        prop->Show();
    CheckPropVideo(status.Gold());
}

void GamePanel::ShowScore(int count) {
    if (score)
        score->set_text(std::to_string(count));
}

void GamePanel::ShowHighestScore(int count) {
    if (highestScore)
        highestScore->set_text(std::to_string(count));
}

// The animation flag is ignored: the label changes at once, and flying coins are a separate call
// to MoveGold.
void GamePanel::ShowGold(int count, bool /*isAnim*/) {
    if (gold)
        gold->set_text(std::to_string(count));
}

void GamePanel::ShowLevel(int level, float percent) {
    if (levelBar)
        levelBar->SetLevel(level, percent);
}

// As in ShowAll, the badge shows the number after the given one, so id 6 shows 7.
void GamePanel::ShowNumber(int id) {
    if (numberShow)
        numberShow->SetType(id + 1);
}

void GamePanel::SetBgId() {
    if (numberShow)
        numberShow->SetBgImg();
}

void GamePanel::SetPropStatus(PropType type) {
    // PopOne and Change bring up the mask and a hint. Any other type, None and Random included,
    // goes on to close both the mask and the target list. The list is not opened here; that waits
    // for SetReplaceTarget.
    if (type == PropType::PopOne || type == PropType::Change) {
        if (propHint)
            propHint->set_text(PuzzleText(type == PropType::PopOne ? "消除道具" : "替换道具"));
        if (mask)
            mask->SetActive(true);
        return;
    }
    if (mask)
        mask->SetActive(false);
    if (itemList)
        itemList->Hide();
}

void GamePanel::SetPropClickStatus(bool isOn) {
    if (award)
        award->click = isOn;
    if (setting)
        setting->click = isOn;
    // The balance is read again because gold may have been spent since the last check, and each
    // prop is checked against it whether clicks are being locked or unlocked.
    const int balance = GameDataManager::Instance()->gameConfig.Gold();
    for (PropItem* prop : propItems) {
        prop->SetClickStatus(isOn);
        prop->CheckVideo(balance);
    }
}

void GamePanel::CheckPropVideo(int balance) {
    for (PropItem* prop : propItems)
        prop->CheckVideo(balance);
}

void GamePanel::SetReplaceTarget(int currId, int endId) {
    if (!itemList)
        return;
    // An id of -1 is the signal to hide the list; any other value opens it with the two ids.
    if (currId == -1)
        itemList->Hide();
    else
        itemList->Show(currId, endId);
}

void GamePanel::MoveGold(Vector3 startPos, std::function<void()> endAction, int count) {
    // If the gold icon is missing or hidden nothing starts, and endAction is not called either, so
    // callers must not depend on it while the panel is off screen.
    if (!goldMod || !goldMod->gameObject()->activeInHierarchy())
        return;
    StartCoroutine(MoveGoldRoutine(startPos, std::move(endAction), count));
}

void GamePanel::LaunchCoin(Vector3 startPos) {
    engine::GameObject* coin =
        engine::GameObject::Create("FlyCoin", goldAnimRect->gameObject()->parent());
    engine::RectTransform* t = coin->transform();
    // A copy of the coin icon: same size and picture.
    t->set_sizeDelta(goldMod->sizeDelta());
    UiFactory::AddImage(coin, "Shape/Coin")->raycastTarget = false;
    t->set_position(startPos);
    engine::DOScale(t, 0.9f, kCoinFlightSeconds);
    const Vector3 p0 = t->position();
    const Vector3 p2 = goldMod->position();
    const Vector3 p1{static_cast<float>(engine::Random::Range(-10, 10)),
                     static_cast<float>(engine::Random::Range(-10, 0)), 0};
    std::vector<Vector3> path;
    for (int i = 1; i <= 10; ++i) {
        const float k = static_cast<float>(i) / 10;
        path.push_back(p0 * ((1 - k) * (1 - k)) + p1 * (2 * (1 - k) * k) + p2 * (k * k));
    }
    engine::DOPath(t, std::move(path), kCoinFlightSeconds)
        ->SetEase(engine::Ease::InOutQuad)
        .OnComplete([coin] { engine::GameObject::Destroy(coin); });
}

// The parameters are taken by value because the coroutine goes on after MoveGold has returned;
// references would dangle at the first wait.
engine::Routine GamePanel::MoveGoldRoutine(Vector3 startPos, std::function<void()> endAction,
                                           int count) {
    // A count of 0 means a small random number of coins. A negative count launches none, yet the
    // wait and endAction below still follow, as they do without goldAnimRect.
    const int coins = count != 0 ? count : engine::Random::Range(4, 6);
    if (goldAnimRect) {
        for (int i = 0; i < coins; ++i) {
            LaunchCoin(startPos);
            // No gap follows the last coin, so five coins have four gaps.
            if (i + 1 < coins)
                co_await engine::WaitForSeconds(kCoinSpacingSeconds);
        }
    }
    // Waits for the last coin's flight, using the same constant as its path, so that endAction
    // runs about when it lands.
    co_await engine::WaitForSeconds(kCoinFlightSeconds);
    if (endAction)
        endAction();
}

}  // namespace Number

namespace Number {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

// Rows from the top of the 1080 x 1920 layout, leaving room for the cash layer's balance
// row between the top bar and the scores.
constexpr float kTopFromTop = 82;
constexpr float kScoresFromTop = 345;
constexpr float kLevelBarFromTop = 482;

// Places a node by its distance below the parent's top centre. The sign is turned because y grows
// upwards: 110 from the top becomes y = -110.
GameObject* TopNode(GameObject* parent, const std::string& name, float fromTop, Vector2 size) {
    GameObject* node = UiFactory::Node(parent, name, {0, -fromTop}, size, {0.5f, 1});
    return node;
}

// A score card: a caption above a value.
engine::Text* ScoreCard(GameObject* parent, const std::string& name, const std::string& caption,
                        const std::string& valueName, Vector2 position) {
    using namespace UiFactory;
    GameObject* card = Node(parent, name, position, {340, 150});
    AddImage(card, "Shape/Box", Color(1, 1, 1, 0.9f))->raycastTarget = false;
    LocalizeText(AddText(card, "Title", caption, 36, {0, 40}, {320, 50}, TextAnchor::MiddleCenter,
                         Ink(), "body"),
                 caption);
    return AddText(card, valueName, "0", 60, {0, -22}, {320, 80}, TextAnchor::MiddleCenter, Ink());
}

PropItem* AddProp(GameObject* parent, const std::string& name, PropType type,
                  const std::string& label, Color color, float x) {
    using namespace UiFactory;
    GameObject* root = Node(parent, name, {x, 0}, {240, 200});
    // The face is painted in the prop's colour, so the enabled tint (white) keeps it.
    const std::string sprite = "Number/" + name;
    const Color bottomColor(color.r * 0.85f, color.g * 0.85f, color.b * 0.85f, 1);
    engine::Resources::RegisterSprite(
        sprite, 96, 96,
        [color, bottomColor] {
            return engine::Painter::RoundedBox(96, 96, {color, bottomColor, 28, 0, {}, 6});
        },
        engine::Painter::SliceBorder(32));
    auto* bg = AddImage(root, sprite);
    auto* prop = root->AddComponent<PropItem>();
    prop->propType = type;
    prop->icons.push_back(bg);
    LocalizeText(AddText(root, "Name", label, 44, {0, 30}, {200, 80}, TextAnchor::MiddleCenter,
                         Color::white()),
                 label);

    GameObject* coin = Node(root, "Coin", {0, -50}, {200, 60});
    AddImage(Node(coin, "Icon", {-60, 0}, {48, 48}), "Shape/Coin")->raycastTarget = false;
    prop->text = AddText(coin, "Price", "500", 40, {24, 0}, {130, 60}, TextAnchor::MiddleCenter,
                         Color::white());
    prop->coin = coin;

    GameObject* video = Node(root, "Video", {0, -50}, {180, 60});
    AddImage(video, "Shape/Pill", Color(1, 1, 1, 0.95f))->raycastTarget = false;
    LocalizeText(AddText(video, "Text", "免费", 34, {0, 2}, {170, 56}, TextAnchor::MiddleCenter,
                         color, "body"),
                 "免费");
    video->SetActive(false);
    prop->video = video;
    return prop;
}

}  // namespace

GameObject* GamePanel::Build(GameObject* parent) {
    using namespace UiFactory;
    GameObject* root = GameObject::Create("GamePanel", parent);
    root->transform()->StretchToParent();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* panel = root->AddComponent<GamePanel>();
    panel->panelType = PanelType::Game;
    panel->sortingOrder = 100;

    // Top row: settings, gold, background choice.
    GameObject* top = TopNode(root, "Top", kTopFromTop, {1080, 160});
    panel->setting =
        AddButton<SimplenessButton>(top, "Setting", "设置", {-420, 0}, {220, 120}, Sky(), 34);
    panel->award =
        AddButton<SimplenessButton>(top, "Award", "背景", {420, 0}, {220, 120}, Sky(), 34);
    LocalizeLabel(panel->setting->gameObject(), "设置");
    LocalizeLabel(panel->award->gameObject(), "背景");
    GameObject* goldBox = Node(top, "GoldBox", {0, 0}, {400, 110});
    AddImage(goldBox, "Shape/Pill", Color(0, 0, 0, 0.25f))->raycastTarget = false;
    GameObject* goldMod = Node(goldBox, "GoldMod", {-150, 0}, {90, 90});
    AddImage(goldMod, "Shape/Coin")->raycastTarget = false;
    panel->goldMod = goldMod->transform();
    panel->gold = AddText(goldBox, "Gold", "0", 56, {40, 0}, {280, 100}, TextAnchor::MiddleCenter,
                          Color::white());

    // Scores and the next number to reach.
    GameObject* scores = TopNode(root, "Scores", kScoresFromTop, {1080, 200});
    panel->score = ScoreCard(scores, "ScoreBox", "分数", "Score", {-330, 0});
    panel->highestScore = ScoreCard(scores, "BestBox", "最高分", "HighestScore", {330, 0});
    GameObject* next = Node(scores, "NumberShow", {0, -10}, {160, 160});
    auto* show = next->AddComponent<NumberShowItem>();
    show->rect = next->transform();
    show->bg = AddImage(Node(next, "Bg", {0, 0}, {160, 160}), "");
    show->bg->raycastTarget = false;
    // Numbers shrink to fit inside the tile face, off its rounded edge.
    show->text = AddText(next, "Text", "16", 54, {0, 0}, {140, 140}, TextAnchor::MiddleCenter,
                         Color::white());
    LocalizeText(AddText(next, "Title", "下一个目标", 32, {0, 105}, {320, 44},
                         TextAnchor::MiddleCenter, Color::white(), "body"),
                 "下一个目标");
    panel->numberShow = show;

    // Level bar.
    GameObject* levelRoot = TopNode(root, "LevelBar", kLevelBarFromTop, {1000, 90});
    auto* level = levelRoot->AddComponent<LevelBarItem>();
    GameObject* track = Node(levelRoot, "BarBg", {0, 0}, {800, 50});
    AddImage(track, "Shape/Pill", Color(0, 0, 0, 0.25f))->raycastTarget = false;
    GameObject* fill = Node(track, "Bar", {4, 0}, {48, 42}, {0, 0.5f});
    fill->transform()->set_pivot({0, 0.5f});
    AddImage(fill, "Shape/Pill", Accent())->raycastTarget = false;
    level->bar = fill->transform();
    GameObject* leftBadge = Node(levelRoot, "LeftBadge", {-455, 0}, {90, 90});
    AddImage(leftBadge, "Shape/Disc", Accent())->raycastTarget = false;
    level->left = AddText(leftBadge, "Left", "0", 44, {0, 0}, {90, 90});
    GameObject* rightBadge = Node(levelRoot, "RightBadge", {455, 0}, {90, 90});
    AddImage(rightBadge, "Shape/Disc", Sky())->raycastTarget = false;
    level->right = AddText(rightBadge, "Right", "1", 44, {0, 0}, {90, 90});
    panel->levelBar = level;

    // Props.
    GameObject* bottom = Node(root, "Bottom", {0, 230}, {1080, 220}, {0.5f, 0});
    panel->bottom = bottom->transform();
    panel->propItems = {
        AddProp(bottom, "PropRandom", PropType::Random, "洗牌", Color::FromRgba8(0x7e, 0x57, 0xc2),
                -320),
        AddProp(bottom, "PropChange", PropType::Change, "替换", Color::FromRgba8(0x26, 0xa6, 0x9a),
                0),
        AddProp(bottom, "PropPopOne", PropType::PopOne, "锤子", Color::FromRgba8(0xef, 0x6c, 0x5a),
                320),
    };

    // The dimming and hint of an armed prop, under the board so the board stays in reach.
    GameObject* mask = Node(root, "Mask", {0, 0}, {0, 0});
    mask->transform()->StretchToParent();
    AddImage(mask, "", Color(0, 0, 0, 0.55f))->raycastTarget = false;
    GameObject* hintBox = TopNode(mask, "HintBox", 300, {960, 200});
    AddImage(hintBox, "Shape/Box", Color(1, 1, 1, 0.95f))->raycastTarget = false;
    panel->propHint = AddText(hintBox, "PropHint", "", 44, {-60, 0}, {780, 180},
                              TextAnchor::MiddleCenter, Ink(), "body");
    panel->closeBtn = AddButton<SimplenessButton>(hintBox, "CloseBtn", "×", {400, 0}, {120, 120},
                                                  Color::FromRgba8(0xef, 0x6c, 0x5a), 64);
    mask->SetActive(false);
    panel->mask = mask;

    panel->game = BoardScene::BuildGameContent(root);

    // Target numbers of the replace prop, over the prop row.
    GameObject* listRoot = Node(root, "ItemList", {0, 230}, {1000, 200}, {0.5f, 0});
    AddImage(listRoot, "Shape/Box", Color(1, 1, 1, 0.95f));
    auto* list = listRoot->AddComponent<ItemList>();
    for (int i = 0; i < 5; ++i) {
        GameObject* entry = Node(listRoot, "Item" + std::to_string(i),
                                 {static_cast<float>(-380 + 190 * i), 0}, {160, 160});
        auto* item = entry->AddComponent<PropNumberItem>();
        item->bg = AddImage(entry, "");
        item->btn = entry->AddComponent<engine::Button>();
        item->btn->set_targetGraphic(item->bg);
        // The chosen number pops while the board changes.
        auto* animator = entry->AddComponent<engine::Animator>();
        animator->AddMotion(ButtonClickAnim::kTrigger, engine::Animator::PunchScale(0.15f, 0.3f));
        auto* clickAnim = entry->AddComponent<ButtonClickAnim>();
        clickAnim->btn = item->btn;
        clickAnim->anim = animator;
        item->text = AddText(entry, "Text", "", 56, {0, 0}, {140, 140});
        list->list.push_back(item);
    }
    listRoot->SetActive(false);
    panel->itemList = list;

    // The cash layer's balance row sits between the top bar and the scores, its slot row
    // under the props; both stay hidden until the reward ledger is live.
    RedPacketCumulative::CashPanes::Build(root);
    // The scratch button, centred in the top bar's gap between the gold (to 200) and the
    // background button (from 310), so its 100 units take no taps meant for either; hidden
    // until then too.
    RedPacketCumulative::GuaGuaCard::Build(top, {255, 0});

    // Flying coins are made under this object's parent, above everything else.
    GameObject* coins = Node(root, "GoldAnim", {0, 0}, {0, 0});
    panel->goldAnimRect = coins->transform();
    return root;
}

}  // namespace Number
