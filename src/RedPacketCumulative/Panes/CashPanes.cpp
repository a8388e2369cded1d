/*
 * Builds the cash rows as node trees and connects the ledger's screen hooks to the live managers.
 * Build registers the painted pictures first, then creates the top row, the bottom row and the
 * start point for flights, and returns the components in a CashPaneSet. Panes are put together on
 * inactive nodes and activated once their references are filled in, because their start-up code
 * reads those references. InstallLedgerScreen is separate from Build: its hooks find their
 * managers by Instance at each call.
 */
#include "RedPacketCumulative/Panes/CashPanes.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "RedPacketCumulative/Localization/LocalizedText.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"
#include "RedPacketCumulative/Other/RedAutoWindowCtl.h"
#include "RedPacketCumulative/Other/RedMoveStartPosition.h"
#include "RedPacketCumulative/Other/RedPacketRedMoveManager.h"
#include "RedPacketCumulative/Other/TimeCountManager.h"
#include "RedPacketCumulative/Other/TimeGold.h"
#include "RedPacketCumulative/Other/TipsManager.h"
#include "RedPacketCumulative/Panes/Cumulative.h"
#include "RedPacketCumulative/Panes/HandAnim.h"
#include "RedPacketCumulative/Panes/MelonPane.h"
#include "RedPacketCumulative/Panes/MoneyPane.h"
#include "RedPacketCumulative/Panes/MoneyPanel.h"
#include "RedPacketCumulative/Panes/ThirdCoinPane.h"

namespace RedPacketCumulative {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Painter;
using engine::Resources;
using engine::TextAnchor;
using engine::Vector2;
namespace UiFactory = frameworks::ui::UiFactory;

// These names are the keys that link RegisterSprites to the places that load a picture, so a name
// changed in one place only would no longer find its picture.
constexpr const char* kMoneySprite = "Sprite/MoveMoney";
constexpr const char* kMelonSprite = "Sprite/MoveGold";
constexpr const char* kThirdSprite = "Sprite/MoveThird";
constexpr const char* kSpinOnSprite = "Sprite/SlotsOn";
constexpr const char* kSpinOffSprite = "Sprite/SlotsOff";
constexpr const char* kHandOpenSprite = "Sprite/HandOpen";
constexpr const char* kHandPressSprite = "Sprite/HandPress";

void RegisterDisc(const char* name, int diameter, Color inner, Color outer) {
    // The painter captures its arguments by value, so it stays valid after this function has
    // returned, whenever the picture gets painted.
    Resources::RegisterSprite(name, diameter, diameter,
                              [=] { return Painter::Disc(diameter, inner, outer); });
}

void RegisterPill(const char* name, Color top, Color bottom) {
    // A border of 62 on a 128 pixel square leaves 128 - 2 * 62 = 4 pixels in the middle to
    // stretch, so a sliced image can be widened without distorting its rounded ends.
    Resources::RegisterSprite(
        name, 128, 128,
        [=] {
            return Painter::RoundedBox(128, 128, {top, bottom, 60, 0, {}, 6});
        },
        Painter::SliceBorder(62));
}

// A pane's component on an always-active node, its shown part on the child "Root".
template <class Pane>
Pane* PaneNode(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
               GameObject** root) {
    // The pane sits on the outer node and hides only "Root", so hiding the visible part does not
    // deactivate the component. The node is returned inactive: the caller must fill in the
    // remaining fields and then activate it.
    GameObject* node = UiFactory::Node(parent, name, position, size);
    node->SetActive(false);  // the fields are set before the pane wakes
    *root = UiFactory::Node(node, "Root", {0, 0}, {0, 0});
    (*root)->transform()->StretchToParent();
    auto* pane = node->AddComponent<Pane>();
    pane->allObj.set(*root);
    return pane;
}

// The rounded face of a balance, with its coin picture at the left.
engine::Button* BalanceFace(GameObject* root, const char* icon, Vector2 size) {
    // The face keeps its raycasts and is the button's target, so the whole pill can be tapped. The
    // icon is a square 12 smaller than the height, centred half a height from the left end: for
    // 330 x 70 it is 58 wide at x = -165 + 35 = -130.
    engine::UI::Image* face = UiFactory::AddImage(root, "Shape/Pill", Color(0, 0, 0, 0.3f));
    engine::UI::Image* picture = UiFactory::AddImage(
        UiFactory::Node(root, "Icon", {-size.x / 2 + size.y / 2, 0}, {size.y - 12, size.y - 12}),
        icon);
    picture->raycastTarget = false;
    auto* button = root->AddComponent<engine::Button>();
    button->set_targetGraphic(face);
    return button;
}

// The text is shifted right by half a height to clear the icon. For 330 x 70 it is 244 wide around
// x = 35, so it runs from -87 to 157, while the icon ends at -101 and the pill at 165.
engine::Text* BalanceText(GameObject* root, const std::string& name, Vector2 size) {
    engine::Text* text =
        UiFactory::AddText(root, name, "", 40, {size.y / 2, 0}, {size.x - size.y - 16, size.y - 8},
                           TextAnchor::MiddleCenter, Color::white());
    text->raycastTarget = false;
    // Best fit shrinks a long balance to stay inside the fixed area.
    text->set_resizeTextForBestFit(true);
    return text;
}

// Widths of 330, 250 and 330 centred at -330, 0 and 330 leave gaps of 40 and reach from -495 to
// 495, inside the 1080 wide row. A change to one width or position has to keep the neighbours
// clear.
void BuildTopRow(GameObject* top, CashPaneSet& set) {
    GameObject* root = nullptr;
    const Vector2 cash{330, CashPanes::kTopRowHeight};
    set.money = PaneNode<MoneyPane>(top, "MoneyPane", {-330, 0}, cash, &root);
    set.money->showBtn = BalanceFace(root, kMoneySprite, cash);
    set.money->moneyNum = BalanceText(root, "MoneyNum", cash);
    set.money->gameObject()->SetActive(true);

    const Vector2 melon{250, CashPanes::kTopRowHeight};
    set.melon = PaneNode<MelonPane>(top, "MelonPane", {0, 0}, melon, &root);
    // BalanceFace makes a button in every case, but no handler field is given this one, so it is
    // switched off.
    BalanceFace(root, kMelonSprite, melon)->set_interactable(false);
    set.melon->melonNum = BalanceText(root, "MelonNum", melon);
    set.melon->gameObject()->SetActive(true);

    set.thirdCoin = PaneNode<ThirdCoinPane>(top, "ThirdCoinPane", {330, 0}, cash, &root);
    set.thirdCoin->showBtn = BalanceFace(root, kThirdSprite, cash);
    set.thirdCoin->thirdCoinNum = BalanceText(root, "ThirdCoinNum", cash);
    set.thirdCoin->gameObject()->SetActive(true);
}

// Follows the same order as PaneNode by hand: inactive node, stretched "Root", component,
// references, activation. In the row it covers -530 to -330, the slot progress -250 to 310 and the
// online-reward button 330 to 530.
void BuildMoneyPanel(GameObject* row, CashPaneSet& set) {
    const Vector2 size{200, 90};
    GameObject* node = UiFactory::Node(row, "MoneyPanel", {-430, 0}, size);
    node->SetActive(false);
    GameObject* root = UiFactory::Node(node, "Root", {0, 0}, {0, 0});
    root->transform()->StretchToParent();
    auto* panel = node->AddComponent<MoneyPanel>();
    panel->allObj.set(root);
    panel->showBtn = BalanceFace(root, kMoneySprite, size);
    panel->moneyNum = BalanceText(root, "MoneyNum", size);
    set.moneyPanel = panel;
    node->SetActive(true);
}

void BuildCumulative(GameObject* row, CashPaneSet& set) {
    using namespace UiFactory;
    GameObject* root = nullptr;
    auto* pane =
        PaneNode<Cumulative>(row, "Cumulative", {30, 0}, {560, CashPanes::kBottomRowHeight}, &root);
    AddImage(root, "Shape/Box", Color(0, 0, 0, 0.3f))->raycastTarget = false;
    // Inside the 560 wide pane the bar covers -260 to 80 and the spin button 110 to 270, so the
    // hint below the bar, which ends at 90, also stays clear of the button.
    GameObject* track = Node(root, "Bar", {-90, 20}, {340, 34});
    AddImage(track, "Shape/Pill", Color(0, 0, 0, 0.35f))->raycastTarget = false;
    GameObject* fill = Node(track, "Value", {0, 0}, {0, 0});
    fill->transform()->StretchToParent();
    pane->value = AddImage(fill, "Shape/Pill", Accent());
    pane->value->raycastTarget = false;
    // The fill amount only affects an image of the Filled type; with another type the bar would
    // look full at any progress.
    pane->value->type = engine::UI::Image::Type::Filled;
    pane->value->fillMethod = engine::UI::Image::FillMethod::Horizontal;
    pane->value->set_fillAmount(0);
    pane->text = AddText(track, "Text", "", 28, {0, 0}, {330, 34});
    pane->text->raycastTarget = false;
    pane->tips = AddText(root, "Tips", "", 26, {-90, -24}, {360, 44}, TextAnchor::MiddleCenter,
                         Color::white(), "body");
    pane->tips->raycastTarget = false;
    pane->tips->set_resizeTextForBestFit(true);

    GameObject* spin = Node(root, "Slots", {190, 0}, {160, 84});
    // Starts with the disabled picture, the one Cumulative shows until the bar is full.
    engine::UI::Image* face = AddImage(spin, kSpinOffSprite);
    face->type = engine::UI::Image::Type::Sliced;
    pane->slots = spin->AddComponent<engine::Button>();
    pane->slots->set_targetGraphic(face);
    engine::Text* label = AddText(spin, "Text", "", 28, {0, 2}, {150, 76}, TextAnchor::MiddleCenter,
                                  Color::white(), "title");
    label->raycastTarget = false;
    label->set_resizeTextForBestFit(true);
    label->gameObject()->AddComponent<LocalizedText>()->textID = "幸运老虎机";
    // The order is fixed: Cumulative::RefreshCount takes index 0 for a full bar and index 1
    // otherwise. The pictures must already be registered here, which Build sees to.
    pane->buttons = {Resources::LoadSprite(kSpinOnSprite), Resources::LoadSprite(kSpinOffSprite)};

    GameObject* handNode = Node(spin, "Hand", {50, -30}, {60, 60});
    auto* hand = handNode->AddComponent<HandAnim>();
    hand->hand1 = Node(handNode, "Open", {0, 0}, {56, 56});
    // Both hand pictures lie over the spin button and let raycasts through, so a tap on the hand
    // still reaches the button.
    AddImage(hand->hand1, kHandOpenSprite)->raycastTarget = false;
    hand->hand2 = Node(handNode, "Press", {-6, 6}, {46, 46});
    AddImage(hand->hand2, kHandPressSprite)->raycastTarget = false;
    // Hides the two pictures and not the hand's own node, so Show can bring them back later.
    hand->Hide();
    pane->hand = hand;
    set.cumulative = pane;
    pane->gameObject()->SetActive(true);
}

void BuildTimeGold(GameObject* row, CashPaneSet& set) {
    using namespace UiFactory;
    GameObject* node = Node(row, "TimeGold", {430, 0}, {200, 90});
    node->SetActive(false);
    engine::UI::Image* face = AddImage(node, "Shape/Pill", Color(0, 0, 0, 0.3f));
    // The icon is a child of the ring and is drawn over it. At 56 inside 76 it leaves a rim of 10
    // on each side, and that rim is where the filling can be seen.
    GameObject* ring = Node(node, "Progress", {-55, 0}, {76, 76});
    engine::UI::Image* progress = AddImage(ring, "Shape/Disc", Accent());
    progress->raycastTarget = false;
    progress->type = engine::UI::Image::Type::Filled;
    progress->fillMethod = engine::UI::Image::FillMethod::Radial360;
    progress->set_fillAmount(0);
    AddImage(Node(ring, "Icon", {0, 0}, {56, 56}), kThirdSprite)->raycastTarget = false;
    // "02:00" is the full period of 120 seconds, shown until the countdown first writes the text.
    engine::Text* time = AddText(node, "Time", "02:00", 34, {38, 0}, {110, 80},
                                 TextAnchor::MiddleCenter, Color::white());
    time->raycastTarget = false;
    auto* button = node->AddComponent<engine::Button>();
    button->set_targetGraphic(face);
    auto* gold = node->AddComponent<TimeGold>();
    gold->timeBtn = button;
    gold->progress = progress;
    gold->GameCountTimeText = time;
    set.timeGold = gold;
    // Awake ran with the node inactive; the first activation wires it and hides it again.
    node->SetActive(true);
}

}  // namespace

// The hand discs are painted at 56 and 46 pixels, the sizes of the nodes that show them in
// BuildCumulative, so a change to one calls for a change to the other.
void CashPanes::RegisterSprites() {
    RegisterDisc(kMoneySprite, 72, Color::FromRgba8(0x9c, 0xe8, 0x7a),
                 Color::FromRgba8(0x2e, 0x9d, 0x4a));
    RegisterDisc(kMelonSprite, 72, Color::FromRgba8(0xff, 0x8a, 0x80),
                 Color::FromRgba8(0x2e, 0x7d, 0x32));
    RegisterDisc(kThirdSprite, 72, Color::FromRgba8(0xd1, 0xa6, 0xff),
                 Color::FromRgba8(0x6a, 0x3d, 0xc8));
    RegisterDisc(kHandOpenSprite, 56, Color::FromRgba8(0xff, 0xe0, 0xc8),
                 Color::FromRgba8(0xe8, 0xa0, 0x78));
    RegisterDisc(kHandPressSprite, 46, Color::FromRgba8(0xff, 0xd0, 0xb0),
                 Color::FromRgba8(0xd0, 0x80, 0x58));
    RegisterPill(kSpinOnSprite, Color::FromRgba8(0xff, 0x70, 0x43),
                 Color::FromRgba8(0xe6, 0x4a, 0x19));
    RegisterPill(kSpinOffSprite, Color::FromRgba8(0x9e, 0x9e, 0x9e),
                 Color::FromRgba8(0x75, 0x75, 0x75));
}

CashPaneSet CashPanes::Build(GameObject* parent) {
    using namespace UiFactory;
    // Must come before the rows, since BuildCumulative loads the spin button's pictures while it
    // builds.
    RegisterSprites();
    CashPaneSet set;
    GameObject* layer = GameObject::Create("RedPanes", parent);
    layer->transform()->StretchToParent();
    set.layer = layer->AddComponent<RedAutoWindowCtl>();

    // Anchored to the middle of the top edge, so the row keeps its distance from the top on taller
    // screens; the bottom row is anchored to the bottom edge in the same way.
    GameObject* top = Node(layer, "Top", {0, -kTopRowFromTop}, {1080, kTopRowHeight}, {0.5f, 1});
    BuildTopRow(top, set);
    set.layer->top = top->transform();

    GameObject* bottom =
        Node(layer, "Center", {0, kBottomRowFromBottom}, {1080, kBottomRowHeight}, {0.5f, 0});
    BuildMoneyPanel(bottom, set);
    BuildCumulative(bottom, set);
    BuildTimeGold(bottom, set);
    set.layer->center = bottom->transform();

    // Rewards fly from over the board unless a caller names its own start.
    GameObject* bubbles = Node(layer, "BubblePlane", {0, 0}, {0, 0});
    // Created after both rows, so as a later sibling this plane is drawn over them.
    bubbles->transform()->StretchToParent();
    Node(bubbles, "RedMoveStart", {0, -96}, {10, 10})->AddComponent<RedMoveStartPosition>();
    set.layer->bubblePlane = bubbles->transform();
    return set;
}

// The hooks capture nothing and ask for the manager on each call, so they can be installed before
// the managers exist and do not hold on to one that is gone. A call without its manager shows or
// updates nothing.
void CashPanes::InstallLedgerScreen() {
    LedgerScreen& screen = RedEnvelopeManager::screen;
    screen.showTips = [](const std::string& text) {
        // The line the ledger writes without a tip box, so logs and scripts see every tip.
        engine::Debug::Log("Tips: " + text);
        if (TipsManager* tips = TipsManager::Instance())
            tips->ShowTips(text);
    };
    screen.showCongratulations = [](const std::string& text) {
        if (TipsManager* tips = TipsManager::Instance())
            tips->ShowCongratulations(text);
    };
    screen.fly = [](FlyTarget target, const std::string& sprite, int count,
                    std::function<void()> onLanded) {
        RedPacketRedMoveManager* flies = RedPacketRedMoveManager::Instance();
        // With nothing to animate the flight counts as landed at once, so work that the ledger has
        // tied to the landing still runs. The callback may be empty, hence the check.
        if (!flies) {
            if (onLanded)
                onLanded();
            return;
        }
        auto picture = Resources::LoadSprite(sprite);
        // Move picks its destination by template type, so the runtime target has to be mapped to a
        // pane class here. A new FlyTarget needs its own case, or its callback would never be
        // handed on.
        switch (target) {
            case FlyTarget::MoneyPane:
                flies->Move<MoneyPane>(picture, std::move(onLanded), count);
                break;
            case FlyTarget::MelonPane:
                flies->Move<MelonPane>(picture, std::move(onLanded), count);
                break;
            case FlyTarget::ThirdCoinPane:
                flies->Move<ThirdCoinPane>(picture, std::move(onLanded), count);
                break;
        }
    };
    screen.refreshScCount = [](const std::vector<int>& list) {
        if (auto* timers = utils::TimeCountManager::Instance())
            timers->refreshScCount(list);
    };
    screen.refreshScTime = [](const std::vector<int>& list) {
        if (auto* timers = utils::TimeCountManager::Instance())
            timers->refreshScTime(list);
    };
    screen.refreshScAdCount = [](const std::vector<int>& list) {
        if (auto* timers = utils::TimeCountManager::Instance())
            timers->refreshScAdCount(list);
    };
    // Group ids start at 1 and the list at 0. With three entries, id 3 reads index 2, while ids 0
    // and 4 give 0, as does a missing timer manager.
    screen.freeCardCount = [](int groupId) {
        const auto* timers = utils::TimeCountManager::Instance();
        if (!timers || groupId < 1 || static_cast<size_t>(groupId) > timers->scCount.size())
            return 0;
        return timers->scCount[static_cast<size_t>(groupId - 1)];
    };
}

}  // namespace RedPacketCumulative
