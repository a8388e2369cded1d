/*
 * Turns pointer events on the board into cell events for the controller. Init copies the layout,
 * so ViewConfig must have been computed first. A press picks the cell and shows the mask, and then
 * either a drag off the zone ends it with Leave or a release ends it with Click. Both endings go
 * through Clear, so one press never gives both.
 */
#include "Number/Item/TouchItem.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/PointerEventData.h"
#include "Number/Game/NumberMap.h"
#include "Number/Manager/GameDataManager.h"

namespace Number {

using namespace engine;

void TouchItem::Init() {
    Init(GameDataManager::Instance()->viewConfig);
}

void TouchItem::Init(const ViewConfig& view) {
    // GetIndex divides by this factor, so zero or less falls back to 1.
    _scaleFactor = view.scaleFactor > 0 ? view.scaleFactor : 1.0f;
    _chipPositionOffset = view.numberSize;
    _boxSize = view.gameBoxSize;
    // Half the space left around the board, plus its offset. A 1080 x 1920 canvas with the default
    // sizes gives (40, 364).
    _boxPositionOffset = (view.realSize - view.gameBoxSize) / 2 + view.gameBoxOffset;
    if (mask)
        mask->transform()->set_sizeDelta(_chipPositionOffset);
    Clear();
}

void TouchItem::OnPointerDown(PointerEventData& eventData) {
    if (!_allowTouch)
        return;
    _touch = true;
    _index = GetIndex(eventData.position);
    if (_touchEvent.Press)
        _touchEvent.Press(_index);
    if (mask) {
        mask->transform()->set_anchoredPosition(
            {_index.x * _chipPositionOffset.x, _index.y * _chipPositionOffset.y});
        mask->SetActive(true);
    }
}

void TouchItem::OnDrag(PointerEventData& eventData) {
    if (!_touch)
        return;
    GameObject* over = eventData.pointerCurrentRaycast.gameObject;
    // Moving across other cells keeps the pressed one; only an object with another tag cancels.
    // With nothing under the pointer the press goes on.
    if (over && over->tag() != kTouchTag) {
        if (_touchEvent.Leave)
            _touchEvent.Leave(_index);
        Clear();
    }
}

void TouchItem::OnPointerUp(PointerEventData&) {
    if (!_allowTouch || !_touch)
        return;
    // Clear first: the click may start an action that switches touch off.
    const UiIndex pressed = _index;
    Clear();
    if (_touchEvent.Click)
        _touchEvent.Click(pressed);
}

void TouchItem::Clear() {
    _index = UiIndex(0, 0, 0);
    propType = PropType::None;
    _touch = false;
    if (mask)
        mask->SetActive(false);
}

UiIndex TouchItem::GetIndex(Vector2 position) const {
    const auto cell = [](float screen, float scale, float offset, float size, int count) {
        // Truncation toward zero, then clamped: a finger just off the board takes the
        // border cell.
        const float f = size > 0 ? (screen / scale - offset) / size : 0.0f;
        if (!(f > 0))  // also NaN
            return 0;
        // The float is capped before the cast, since converting a value too large for int is
        // undefined. With 5 cells, 2.9 gives 2 and 7.3 gives 4.
        return std::min(static_cast<int>(std::min(f, static_cast<float>(count))), count - 1);
    };
    if (touchZone) {
        // Through the zone's transform: the panel may be scaled to make room for a banner.
        const Vector2 local = touchZone->transform()->InverseTransformPoint(position);
        // Adding half the board moves the origin from its centre to its corner: local x -150 gives
        // (-150 + 500) / 200 = 1.75, cell 1.
        return UiIndex(cell(local.x + _boxSize.x / 2, 1, 0, _chipPositionOffset.x, NumberMap::MaxX),
                       cell(local.y + _boxSize.y / 2, 1, 0, _chipPositionOffset.y, NumberMap::MaxY),
                       0);
    }
    // Without a zone the stored layout is used: at scale 1, screen x 540 gives (540 - 40) / 200 =
    // 2.5, cell 2.
    return UiIndex(cell(position.x, _scaleFactor, _boxPositionOffset.x, _chipPositionOffset.x,
                        NumberMap::MaxX),
                   cell(position.y, _scaleFactor, _boxPositionOffset.y, _chipPositionOffset.y,
                        NumberMap::MaxY),
                   0);
}

}  // namespace Number
