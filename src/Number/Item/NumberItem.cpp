/*
 * Draws a number tile from its stored id and runs its tweens and flip coroutine. Init installs a
 * callback that restyles the tile when it is taken from the pool, so idle tiles need no update
 * when the background changes. Setting a type stores the id and redraws at once, while Change
 * stores it at once but redraws in mid-flip. Press, merge and pop tweens sit in slots of their
 * own, and a new one stops its predecessor unless a sequence owns that.
 */
#include "Number/Item/NumberItem.h"

#include <string>

#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Number/Data/ItemIdToString.h"
#include "Number/Data/NumberItemLook.h"
#include "Number/Game/BoardOutlets.h"
#include "Number/Game/BoardRules.h"
#include "Number/Item/NumberColors.h"

namespace Number {

using namespace engine;

void NumberItem::Init() {
    PoolItemBase::Init();
    _bgId = -1;
    poolItemEvent.DePool = [this] {
        RectTransform* sized = sizeRect ? sizeRect : rect;
        sized->set_sizeDelta(NumberItemLook::Size);
        // Compares with the background this tile last took, so an unchanged look skips the sprite
        // assignment.
        if (NumberItemLook::BgId != _bgId) {
            SetBg();
            _bgId = NumberItemLook::BgId;
        }
    };
}

void NumberItem::SetType(int id) {
    if (id < 1 || id > kHighestNumberId)
        return;
    index.type = id;
    SetType();
}

void NumberItem::SetType() {
    const int id = index.type;
    if (id < 1 || id > kHighestNumberId)
        return;
    if (bg) {
        Color face = NumberColors::ForId(id);
        face.a = bg->color().a;  // a selected tile stays selected
        bg->set_color(face);
    }
    if (text) {
        const std::string label(ItemIdToString::Label(id));
        // Long labels ("1024K") get a smaller size so they stay inside the tile.
        const int size = label.size() <= 2   ? 88
                         : label.size() == 3 ? 76
                         : label.size() == 4 ? 62
                                             : 50;
        text->set_fontSize(size);
        text->set_text(label);
    }
}

void NumberItem::SetStatus(bool isOn) {
    // An interrupted tween may have left another scale, so it is reset before the tile appears.
    if (isOn)
        rect->set_localScale({1, 1, 1});
    gameObject()->SetActive(isOn);
}

void NumberItem::Select(bool isOn) {
    if (!bg)
        return;
    Color face = bg->color();
    face.a = isOn ? 0.8f : 1.0f;
    bg->set_color(face);
}

void NumberItem::SetBg() {
    if (bg)
        bg->set_sprite(NumberItemLook::BgSprite);
}

// Stops the slot's running tween and stores the new one, which may be null to empty the slot. A
// sequenced tween is only dropped from the slot and plays on in its sequence.
void NumberItem::Restart(std::shared_ptr<Tween>& slot, std::shared_ptr<Tween> tween) {
    // A tween handed to a sequence belongs to it and cannot be killed on its own.
    if (slot && slot->IsActive() && !slot->IsSequenced())
        slot->Kill();
    slot = std::move(tween);
}

void NumberItem::Press() {
    Restart(_touchAnim, DOScale(rect, 0.8f, 0.2f));
    BoardOutlets& outlets = BoardOutlets::Current();
    if (outlets.vibrate)
        outlets.vibrate(24);
    if (outlets.playSound)
        outlets.playSound(BoardSound::ButtonDown);
}

void NumberItem::Leave() {
    auto tween = DOScale(rect, 1.0f, 0.2f);
    tween->SetEase(Ease::OutBack);
    Restart(_touchAnim, tween);
    BoardOutlets& outlets = BoardOutlets::Current();
    if (outlets.vibrate)
        outlets.vibrate(30);
    if (outlets.playSound)
        outlets.playSound(BoardSound::ButtonUp);
}

void NumberItem::Merge(float animTime, Ease ease) {
    Restart(_touchAnim, nullptr);  // the press shrink would fight the merge's scale
    auto tween = DOScale(rect, 1.0f, animTime);
    tween->SetEase(ease);
    Restart(_mergeAnim, tween);
}

// Two yoyo loops make one trip out and one back, so a `time` of 0.1 lasts 0.2 s in all. The tween
// is returned so that a caller can place it in a sequence.
std::shared_ptr<Tween> NumberItem::PopAnim(float time) {
    auto tween = DOScale(rect, 0.6f, time);
    tween->SetLoops(2, LoopType::Yoyo).SetEase(Ease::InCubic);
    Restart(_popAnim, tween);
    return tween;
}

std::shared_ptr<Tween> NumberItem::Move(Vector2 pos, float animTime, bool isOn) {
    auto tween = DOAnchorPos(rect, pos, animTime);
    if (isOn) {
        // The callback captures the raw tile pointer, so the tile must still exist when the slide
        // starts.
        tween->OnStart([this] {
            rect->set_localScale({1, 1, 1});
            gameObject()->SetActive(true);
        });
    }
    return tween;
}

// The id is stored unchecked and before the flip, so id() reports the new value while the old face
// is still showing. For an id out of range the redraw does nothing and the old face stays.
int NumberItem::Change(int id) {
    index.type = id;
    if (_flip && !_flip->done)
        StopCoroutine(_flip);
    // A flip stopped halfway leaves the tile turned; without this reset the next flip would start
    // from that angle.
    rect->set_localEulerAngles({0, 0, 0});
    if (isActiveAndEnabled())
        _flip = StartCoroutine(ChangeFlip());
    else
        SetType();  // a hidden tile has nothing to flip
    return id;
}

// Five steps of 18 degrees reach 90, where the tile is edge-on and the swap of colour and label
// cannot be seen; five steps back return it to 0. With the extra wait in the middle, a flip takes
// 11 fixed steps.
Routine NumberItem::ChangeFlip() {
    for (int step = 0; step < 5; ++step) {
        co_await WaitForFixedUpdate{};
        rect->Rotate({0, 18, 0});
    }
    co_await WaitForFixedUpdate{};
    SetType();
    for (int step = 0; step < 5; ++step) {
        co_await WaitForFixedUpdate{};
        rect->Rotate({0, -18, 0});
    }
}

void NumberItem::HintAnim(bool isOn) {
    if (_hintAnim && _hintAnim->IsActive() && !_hintAnim->IsSequenced())
        _hintAnim->Kill();
    _hintAnim.reset();
    // Straightening comes first so that a restarted wobble swings from 0 to 8 degrees and not from
    // wherever the last one stopped.
    rect->set_localEulerAngles({0, 0, 0});
    if (!isOn)
        return;
    auto wobble = DOLocalRotate(rect, {0, 0, 8}, 0.15f);
    wobble->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    _hintAnim = wobble;
}

}  // namespace Number
