#include "Number/Game/BoardScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/Text.h"
#include "Number/Anim/CountAnim.h"
#include "Number/Anim/HammerAnimItem.h"
#include "Number/Anim/HammerSprites.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/Game/GameMainContent.h"
#include "Number/Game/ItemPool.h"
#include "Number/Item/NumberItem.h"
#include "Number/Item/TileBackgrounds.h"
#include "Number/Item/TouchItem.h"

namespace Number {

using namespace engine;

namespace {

UI::Image* AddImage(GameObject* object, const char* sprite) {
    auto* image = object->AddComponent<UI::Image>();
    // Pictures must not catch touches, or they would compete with the touch zone for them.
    image->raycastTarget = false;
    if (sprite)
        image->set_sprite(Resources::LoadSprite(sprite));
    return image;
}

}  // namespace

void BoardScene::RegisterAssets() {
    TileBackgrounds::Register();
    HammerSprites::Register();
    Resources::RegisterTemplate(kNumberItemTemplate, MakeNumberItem);
    Resources::RegisterTemplate(CountAnim::kTemplate, CountAnim::Make);
}

GameObject* BoardScene::MakeNumberItem(GameObject* parent) {
    GameObject* root = GameObject::Create("NumberItem", parent);
    root->transform()->set_sizeDelta(NumberItemLook::Size);
    auto* item = root->AddComponent<NumberItem>();
    item->sizeRect = root->transform();

    GameObject* face = GameObject::Create("Bg", root);
    // The face and the label stretch to the root, so changing the root's size resizes both.
    face->transform()->StretchToParent();
    item->bg = AddImage(face, nullptr);
    // Taken at creation and empty if no background has been published yet.
    item->bg->set_sprite(NumberItemLook::BgSprite);

    GameObject* label = GameObject::Create("Text", root);
    label->transform()->StretchToParent();
    auto* text = label->AddComponent<Text>();
    text->raycastTarget = false;
    text->set_font("title");
    text->set_alignment(TextAnchor::MiddleCenter);
    // Lets a long label such as "1024K" run past its rectangle and stay on one line.
    text->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    text->set_color(Color::white());
    item->text = text;
    return root;
}

GameMainContent* BoardScene::BuildGameContent(GameObject* parent) {
    GameObject* root = GameObject::Create("GameContent", parent);
    RectTransform* area = root->transform();
    // Full width, centred vertically; InitCanvas sets offset and height.
    area->set_anchorMin({0, 0.5f});
    area->set_anchorMax({1, 0.5f});
    area->set_sizeDelta({0, 1080});
    auto* game = root->AddComponent<GameMainContent>();
    game->rect = area;

    GameObject* frame = GameObject::Create("BoxBg", root);
    frame->transform()->set_sizeDelta({1028, 1038});
    UI::Image* frameImage = AddImage(frame, TileBackgrounds::kFrameSprite);
    frameImage->type = UI::Image::Type::Sliced;
    // The tiles cover the middle; blending a megapixel under them would double a software
    // frame's cost for a sliver between rounded corners.
    frameImage->fillCenter = false;
    game->bgImg = frame;

    GameObject* box = GameObject::Create("Box", root);
    box->transform()->set_sizeDelta({1000, 1000});
    // Tiles dropping in start above the top row; the board shows only what is on it.
    box->AddComponent<engine::RectMask2D>();
    game->box = box;

    GameObject* mask = GameObject::Create("Mask", box);
    mask->transform()->set_anchorMin({0, 0});
    mask->transform()->set_anchorMax({0, 0});
    mask->transform()->set_pivot({0, 0});
    mask->transform()->set_sizeDelta(NumberItemLook::Size);
    AddImage(mask, TileBackgrounds::kMaskSprite)->type = UI::Image::Type::Sliced;
    mask->SetActive(false);

    // Over the board and not clipped by it: the hammer and the merge counters reach past
    // the top row. Same centre as the box, so both place things by the cells' positions.
    GameObject* effects = GameObject::Create("Effects", root);
    effects->transform()->set_sizeDelta({1000, 1000});
    game->effects = effects;

    GameObject* smoke = GameObject::Create("Smoke", effects);
    smoke->transform()->set_sizeDelta({HammerSprites::kSmokeWidth, HammerSprites::kSmokeHeight});
    AddImage(smoke, HammerSprites::kSmoke);
    smoke->SetActive(false);

    GameObject* group = GameObject::Create("Hammer", effects);
    group->transform()->set_sizeDelta({HammerSprites::kHammerWidth, HammerSprites::kHammerHeight});
    auto* hammer = group->AddComponent<HammerAnimItem>();
    hammer->rect = group->transform();
    hammer->smoke = smoke;
    hammer->smokeRect = smoke->transform();
    GameObject* hammerImage = GameObject::Create("Image", group);
    RectTransform* hammerRect = hammerImage->transform();
    hammerRect->set_sizeDelta({HammerSprites::kHammerWidth, HammerSprites::kHammerHeight});
    // Swings about the bottom of the handle.
    hammerRect->set_pivot({0.5f, 0.0f});
    hammerRect->set_anchoredPosition({0, -60});
    hammer->hammer = AddImage(hammerImage, HammerSprites::kHammer);
    hammer->hammer->set_color(Color(1, 1, 1, 0));
    game->hammer = hammer;

    // Over the board and its frame only: a board-area-wide zone took the taps meant for
    // the prop buttons where the two met.
    GameObject* zone = GameObject::Create("Touch", root);
    zone->transform()->set_sizeDelta({1028, 1038});
    zone->set_tag(TouchItem::kTouchTag);
    auto* zoneImage = zone->AddComponent<UI::Image>();
    zoneImage->set_color(Color::clear());  // hit, never drawn
    auto* touch = zone->AddComponent<TouchItem>();
    touch->touchZone = zone;
    touch->mask = mask;
    game->touch = touch;

    GameObject* pop = GameObject::Create("Pop", root);
    pop->transform()->StretchToParent();
    pop->SetActive(false);
    game->pop = pop;
    return game;
}

ItemPool* BoardScene::BuildItemPool(GameObject* parent) {
    GameObject* object = GameObject::Create("ItemPool", parent);
    auto* pool = object->AddComponent<ItemPool>();
    // Pairs each pool type with the name its template was registered under; the two must match.
    pool->modules.push_back({PoolItemType::NumberItem, kNumberItemTemplate});
    pool->modules.push_back({PoolItemType::CountAnimItem, CountAnim::kTemplate});
    return pool;
}

}  // namespace Number
