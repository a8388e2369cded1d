/*
 * Builds and drives one selectable background card. Build starts it locked and without a tick;
 * Show removes the lock, and Select sets the size and the tick. The two share `isLock`: Select
 * reads it to decide whether a chosen card may carry the tick. Size changes go to the outer node,
 * while press feedback goes to the face inside it.
 */
#include "Number/UI/Window/MoldItem.h"

#include <string>

#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/UI.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Manager/GameDataManager.h"
#include "Number/UI/Window/GameWindowLayout.h"

namespace Number {

using frameworks::ui::WindowArt;

// Stops the running size change where it is, so the next one continues from the size the card has
// reached.
void MoldItem::KillAnim() {
    if (_anim)
        _anim->Kill();
    _anim.reset();
}

// A locked card can be selected too: it grows from 230 to 253 units but gets no tick. Deselecting
// hides the tick at once, before the card shrinks.
void MoldItem::Select(bool isOn, bool isAnim) {
    _select = isOn;
    const float scale = isOn ? kSelectedScale : 1.0f;
    if (!isOn)
        v->SetActive(false);
    // Needed in both branches: an older tween would otherwise keep writing the scale against the
    // new tween or the directly set value.
    KillAnim();
    if (isAnim) {
        _anim = engine::DOScale(rect, scale, kSelectSeconds);
        _anim->OnComplete([this, scale] { rect->set_localScale({scale, scale, scale}); });
    } else {
        rect->set_localScale({scale, scale, scale});
    }
    if (isOn && !isLock)
        v->SetActive(true);
}

// Show(true) adds the tick without a further Select, which suits a card that is unlocked while
// selected. Show(false) removes the lock but leaves the tick as it was; it does not hide it.
void MoldItem::Show(bool isUnlock) {
    isLock = false;
    lockImg->SetActive(false);
    if (isUnlock)
        v->SetActive(true);
}

namespace {

// Sample tiles on each card, so the pattern shows in a few colours.
struct Sample {
    // Also forms the node name, such as "Tile64", so labels should differ from one another.
    const char* label;
    engine::Color color;
    // Offset from the preview's centre. Tiles are 90 wide, so centres at -48 and 48 leave a gap of
    // 6 and keep the block within -93..93 of the 230-wide face.
    engine::Vector2 position;
};
constexpr Sample kSamples[] = {
    {"2", engine::Color(0.98f, 0.76f, 0.25f), {-48, 48}},
    {"8", engine::Color(0.35f, 0.72f, 0.98f), {48, 48}},
    {"64", engine::Color(0.96f, 0.42f, 0.52f), {-48, -48}},
    {"1K", engine::Color(0.55f, 0.45f, 0.9f), {48, -48}},
};

}  // namespace

MoldItem* MoldItem::Build(engine::GameObject* parent, int id, engine::Vector2 position) {
    // The outer node grows when selected; the face inside it gives the press feedback.
    engine::GameObject* node =
        WindowArt::Node(parent, "Item" + std::to_string(id), position, {230, 230});
    engine::GameObject* face =
        WindowArt::ImageNode(node, "Face", WindowArt::Frame, {0, 0}, {230, 230})->gameObject();
    // The preview shows the face the tiles will take, as the scene set it up.
    const auto& faces = GameDataManager::Instance()->viewConfig.itemBgs;
    // An id past the end of the list gives a null sprite instead of reading outside it; with an
    // empty list that is the case for id 0 as well.
    const std::shared_ptr<const engine::Sprite> background =
        id < static_cast<int>(faces.size()) ? faces[static_cast<size_t>(id)] : nullptr;
    // Its own node, so a mirrored window can turn it back: it previews the board, which
    // is never mirrored.
    engine::GameObject* preview = WindowArt::Node(face, "Preview", {0, 0}, {230, 230});
    for (const Sample& sample : kSamples) {
        engine::UI::Image* tile = WindowArt::ImageNode(preview, std::string("Tile") + sample.label,
                                                       "", sample.position, {90, 90}, sample.color);
        // The background is a sprite object, not a sprite name, so it is set after the node is
        // made.
        tile->set_sprite(background);
        tile->raycastTarget = false;
        WindowArt::TextNode(tile->gameObject(), "Text", sample.label, {0, 0}, {90, 90}, 36,
                            engine::Color::white());
    }
    engine::UI::Image* lock =
        WindowArt::ImageNode(face, "LockImg", WindowArt::Lock, {0, 0}, {230, 230});
    lock->raycastTarget = false;
    engine::UI::Image* tick = WindowArt::ImageNode(face, "V", WindowArt::Tick, {80, -80}, {80, 80});
    tick->raycastTarget = false;
    // Matches the starting state: `isLock` is true, so the lock stays visible and the tick waits
    // for Show or Select.
    tick->gameObject()->SetActive(false);

    auto* item = node->AddComponent<MoldItem>();
    item->rect = node->transform();
    item->btn = GameWindowLayout::MakeButton(node);
    // MakeButton pointed this at the outer node. Select scales that node, so leaving it there
    // would make the press motion and the selection size write to the same scale.
    item->btn->animRect = face->transform();
    item->lockImg = lock->gameObject();
    item->v = tick->gameObject();
    item->id = id;
    item->preview = preview->transform();
    return item;
}

}  // namespace Number
