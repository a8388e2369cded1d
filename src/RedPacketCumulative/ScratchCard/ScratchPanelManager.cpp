/*
 * Makes card panels from a template built in code, tracks the live ones in sps and sends the old
 * ones off. generatePanel appends to sps, so the front entry is the oldest, and flipPage hands
 * that one to removePanel. A removed panel leaves the list at once, but its object lives on until
 * the flight tween ends and destroys it. RegisterTemplate ties BuildPanel to the name that
 * generatePanel instantiates, so it has to run before the first card is made.
 */
#include "RedPacketCumulative/ScratchCard/ScratchPanelManager.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/Text.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "RedPacketCumulative/ScratchCard/EraseProgress.h"
#include "RedPacketCumulative/ScratchCard/ScratchCard.h"
#include "RedPacketCumulative/ScratchCard/ScratchCardArea.h"
#include "RedPacketCumulative/ScratchCard/ScratchCardManager.h"
#include "RedPacketCumulative/ScratchCard/ScratchLook.h"
#include "RedPacketCumulative/ScratchCard/ScratchPanel.h"

namespace RedPacketCumulative {

using frameworks::ui::WindowArt;

ScratchPanel* ScratchPanelManager::generatePanel(int id) {
    engine::GameObject* object = engine::Resources::Instantiate(prb, gameObject());
    if (!object)
        return nullptr;
    // Siblings draw in order, so the first one lies beneath the rest: the new card is uncovered
    // when the older one flies away.
    object->transform()->SetAsFirstSibling();
    auto* panel = object->GetComponent<ScratchPanel>();
    panel->init(id);
    sps.push_back(panel);
    return panel;
}

void ScratchPanelManager::flipPage() {
    // A lone panel stays where it is, so flipping before a new card has been generated does not
    // empty the window.
    if (sps.size() > 1)
        removePanel(sps.front());
}

void ScratchPanelManager::removePanel(ScratchPanel* panel) {
    // Dropped from the list before the flight starts, so a flipPage during those two seconds picks
    // the next panel and not this one again.
    std::erase(sps, panel);
    panel->beforeDestroy();
    engine::RectTransform* t = panel->transform();
    if (panel->bg) {
        engine::RectTransform* bg = panel->bg->rectTransform();
        // The pivot is at the picture's top edge, so cutting the height from 3000 to 1920 pulls up
        // the bottom edge and leaves the top in place.
        bg->set_sizeDelta({bg->sizeDelta().x, 1920});
    }
    t->set_localEulerAngles({0, 0, 10});
    engine::GameObject* object = panel->gameObject();
    // Tied to the panel: a window closed mid-flight takes the panel and the tween along.
    engine::DOLocalMove(t, {-1500, 1800, 0}, kFlipSeconds)->SetTarget(object).OnComplete([object] {
        engine::GameObject::Destroy(object);
    });
}

void ScratchPanelManager::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPanelTemplate, &ScratchPanelManager::BuildPanel);
}

engine::GameObject* ScratchPanelManager::BuildPanel(engine::GameObject* parent) {
    // 900 x 1500 units; the card picture hangs from the top and shows half its height.
    engine::GameObject* root = WindowArt::Node(parent, kPanelTemplate, {0, 0}, {900, 1500});
    // Clips the children to the card's 900 x 1500, which matters for the picture below, as it is
    // twice that height.
    root->AddComponent<engine::RectMask2D>();
    // With the pivot at the top, y 750 is the root's upper edge (1500 / 2). A fill of 0.5 from the
    // top then draws 1500 of the 3000 units, just the height of the card.
    engine::UI::Image* bg = WindowArt::ImageNode(root, "Bg", "", {0, 750}, {900, 3000});
    bg->rectTransform()->set_pivot({0.5f, 1});
    bg->type = engine::UI::Image::Type::Filled;
    bg->fillMethod = engine::UI::Image::FillMethod::Vertical;
    bg->fillOrigin = static_cast<int>(engine::UI::Image::OriginVertical::Top);
    bg->set_fillAmount(0.5f);

    engine::GameObject* start = WindowArt::Node(root, "StartFlag", {0, 560}, {820, 200});
    WindowArt::ImageNode(start, "Plate", "Shape/Box", {0, 0}, {820, 200},
                         engine::Color(1, 1, 1, 0.9f));
    WindowArt::TextNode(start, "Title", ScratchLook::Text("刮出相同图案"), {90, 48}, {600, 80}, 44,
                        WindowArt::Ink);
    engine::UI::Image* symbol = WindowArt::ImageNode(start, "Symbol", "", {-320, 0}, {150, 150});
    engine::UI::Image* bonus =
        WindowArt::ImageNode(start, "BonusImg", ScratchLook::kMoney, {-10, -46}, {80, 80});
    engine::Text* tips =
        WindowArt::TextNode(start, "Tips", "", {180, -46}, {440, 80}, 56, WindowArt::GoldInk);

    engine::GameObject* area = WindowArt::Node(root, "ScratchArea", {0, -60}, {760, 760});
    WindowArt::ImageNode(area, "Back", "Shape/Box", {0, 0}, {760, 760},
                         engine::Color(1, 0.98f, 0.92f, 1));
    engine::GameObject* grids = WindowArt::Node(area, "Grids", {0, 0}, {720, 720});
    auto* cardArea = grids->AddComponent<ScratchCardArea>();
    cardArea->gridParent = grids;
    cardArea->money = ScratchLook::Picture(ScratchLook::kMoney);
    cardArea->gold = ScratchLook::Picture(ScratchLook::kThirdCoin);
    // Created after Grids with the same place and size, so it draws on top and hides the symbols
    // until it is erased.
    engine::GameObject* cover = WindowArt::Node(area, "Cover", {0, 0}, {720, 720});
    cover->AddComponent<EraseProgress>();
    cover->AddComponent<ScratchCard>();
    area->AddComponent<ScratchCardManager>();

    engine::GameObject* end = WindowArt::Node(root, "EndFlag", {0, -590}, {820, 200});
    WindowArt::ImageNode(end, "Plate", "Shape/Box", {0, 0}, {820, 200},
                         engine::Color(1, 1, 1, 0.92f));
    engine::UI::Image* endGoods =
        WindowArt::ImageNode(end, "EndGoodsImg", "", {-320, 0}, {140, 140});
    engine::UI::Image* endBonus =
        WindowArt::ImageNode(end, "EndBonusImg", ScratchLook::kMoney, {-190, 0}, {90, 90});
    engine::GameObject* moneyPlane = WindowArt::Node(end, "MoneyPlane", {0, 0}, {10, 10});
    engine::GameObject* thirdPlane = WindowArt::Node(end, "ThirdPlane", {0, 0}, {10, 10});
    engine::Text* bonusNum =
        WindowArt::TextNode(end, "BonusNumText", "", {110, 0}, {520, 120}, 64, WindowArt::GoldInk);
    // The result block starts hidden; the panel reaches it through its endFlag pointer.
    end->SetActive(false);

    // The panel's pointers stay null until the assignments below, so code that runs inside
    // AddComponent cannot rely on them. A new control needs its own line here as well as its node
    // above.
    auto* panel = root->AddComponent<ScratchPanel>();
    panel->startFlag = start;
    panel->tips = tips;
    panel->bg = bg;
    panel->symbol = symbol;
    panel->bonusImg = bonus;
    panel->endFlag = end;
    panel->bonusNumText = bonusNum;
    panel->endGoodsImg = endGoods;
    panel->endBonusImg = endBonus;
    panel->moneyPlane = moneyPlane;
    panel->thirdPlane = thirdPlane;
    panel->money = ScratchLook::Picture(ScratchLook::kMoney);
    panel->thirdCoin = ScratchLook::Picture(ScratchLook::kThirdCoin);
    panel->scratchArea = area;
    return root;
}

}  // namespace RedPacketCumulative
