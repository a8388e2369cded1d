#include "Number/UI/Panel/BackgroundPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Frameworks/Common/UI/UiFactory.h"
#include "Number/Manager/GameDataManager.h"

namespace Number {

namespace UiFactory = frameworks::ui::UiFactory;

void BackgroundPanel::Init() {
    PanelBase::Init();
    const ViewConfig& view = GameDataManager::Instance()->viewConfig;
    if (bgImg) {
        engine::RectTransform* t = bgImg->transform();
        const engine::Vector2 size = t->sizeDelta();
        const engine::Vector2 real = view.realSize;
        if (size.x > 0 && size.y > 0 && real.x > 0) {
            // Covers the screen without distortion by taking the larger of the two ratios. A 1080
            // x 1920 picture on a 1080 x 2400 screen is scaled by height, 2400 / 1920 = 1.25, and
            // its sides run over the edges.
            const float scale =
                real.y / real.x >= size.y / size.x ? real.y / size.y : real.x / size.x;
            t->set_localScale({scale, scale, 1});
        }
    }
    if (gameContentZone) {
        gameContentZone->set_anchoredPosition(view.gameBoxOffset);
        gameContentZone->set_sizeDelta(view.gameContentSize);
    }
    if (gameBoxZone)
        gameBoxZone->set_sizeDelta(view.gameBoxBgSize);
}

engine::GameObject* BackgroundPanel::Build(engine::GameObject* parent) {
    using namespace UiFactory;
    engine::GameObject* root = engine::GameObject::Create("BackgroundPanel", parent);
    root->transform()->StretchToParent();
    root->AddComponent<engine::Canvas>();
    auto* panel = root->AddComponent<BackgroundPanel>();
    panel->panelType = PanelType::Background;
    panel->sortingOrder = 10;

    engine::GameObject* bg = Node(root, "Bg", {0, 0}, {1080, 1920});
    panel->bgImg = AddImage(bg, "Shape/Backdrop");
    panel->bgImg->type = engine::UI::Image::Type::Simple;
    panel->bgImg->raycastTarget = false;

    engine::GameObject* zone = Node(root, "GameContentZone", {0, -96}, {0, 1080});
    zone->transform()->set_anchorMin({0, 0.5f});
    zone->transform()->set_anchorMax({1, 0.5f});
    panel->gameContentZone = zone->transform();
    engine::GameObject* box = Node(zone, "GameBoxZone", {0, 0}, {1028, 1038});
    AddImage(box, "Shape/Box", engine::Color(1, 1, 1, 0.25f))->raycastTarget = false;
    panel->gameBoxZone = box->transform();
    return root;
}

}  // namespace Number
