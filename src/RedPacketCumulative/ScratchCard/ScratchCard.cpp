/*
 * Turns pointer trails into changes of a cell mask and draws the cells that are still covered. A
 * press claims a touch slot and stamps the brush, a drag strokes from the slot's last point, and a
 * release frees the slot. Each change ends in Report, which hands the share to the EraseProgress;
 * once that is completed, presses and drags are ignored. Awake finds or adds the progress and
 * sizes the mask, so it has to run before any input.
 */
#include "RedPacketCumulative/ScratchCard/ScratchCard.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/UIDrawContext.h"
#include "RedPacketCumulative/ScratchCard/EraseProgress.h"

namespace RedPacketCumulative {

void ScratchCard::Awake() {
    progress_ = gameObject()->GetComponent<EraseProgress>();
    if (!progress_)
        progress_ = gameObject()->AddComponent<EraseProgress>();
    ResetMask();
}

void ScratchCard::ResetMask() {
    const engine::Rect r = rectTransform()->rect();
    mask_.Resize(r.width, r.height, cellSize);
    // Their last points belong to the old mask, so running trails end with it.
    for (Touch& t : touches_)
        t.active = false;
}

void ScratchCard::FillInstantly() {
    mask_.FillAll(Mode == ScratchMode::Erase);
    // Takes the same way as a stroke, so filling can complete the progress too.
    Report();
}

int ScratchCard::activeTouches() const {
    int n = 0;
    for (const Touch& t : touches_)
        n += t.active ? 1 : 0;
    return n;
}

void ScratchCard::OnDisable() {
    for (Touch& t : touches_)
        t.active = false;
    Graphic::OnDisable();
}

bool ScratchCard::Tracking() const {
    // Without a progress component the surface keeps following pointers.
    return !(progress_ && progress_->IsCompleted());
}

ScratchCard::Touch* ScratchCard::FindTouch(int pointerId) {
    for (Touch& t : touches_) {
        if (t.active && t.pointerId == pointerId)
            return &t;
    }
    return nullptr;
}

engine::Vector2 ScratchCard::ToMask(engine::Vector2 screen) const {
    const engine::Rect r = rectTransform()->rect();
    // Shifts the origin to the rectangle's lower corner: if the rectangle starts at x = -150, a
    // local x of -150 becomes 0 in the mask.
    return rectTransform()->InverseTransformPoint(screen) - r.min();
}

void ScratchCard::OnPointerDown(engine::PointerEventData& eventData) {
    // A second press with an id already being followed is ignored, so one pointer never holds two
    // slots.
    if (!Tracking() || FindTouch(eventData.pointerId))
        return;
    // Takes the first free slot; with all ten in use, an eleventh pointer is dropped and its drags
    // find no touch.
    for (Touch& t : touches_) {
        if (!t.active) {
            t = Touch{eventData.pointerId, true, ToMask(eventData.position)};
            mask_.Stamp(t.last, brushRadius, Mode == ScratchMode::Erase);
            Report();
            return;
        }
    }
}

void ScratchCard::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    // Scratching follows the finger from the first pixel.
    eventData.useDragThreshold = false;
}

void ScratchCard::OnDrag(engine::PointerEventData& eventData) {
    Touch* touch = Tracking() ? FindTouch(eventData.pointerId) : nullptr;
    if (!touch)
        return;
    const engine::Vector2 to = ToMask(eventData.position);
    // Strokes from the previous point instead of stamping at the new one, so a fast drag leaves a
    // line and not separate dots.
    mask_.Stroke(touch->last, to, brushRadius, Mode == ScratchMode::Erase);
    touch->last = to;
    Report();
}

void ScratchCard::OnPointerUp(engine::PointerEventData& eventData) {
    EndTouch(eventData.pointerId);
}

void ScratchCard::OnEndDrag(engine::PointerEventData& eventData) {
    // Release and end of drag may both arrive for one pointer; the second finds no active touch
    // and changes nothing.
    EndTouch(eventData.pointerId);
}

void ScratchCard::EndTouch(int pointerId) {
    if (Touch* touch = FindTouch(pointerId))
        touch->active = false;
}

void ScratchCard::Report() {
    // True only for the report that completes the surface; all trails end then, including those of
    // other fingers.
    if (progress_ && progress_->Report(mask_.ErasedShare(), Mode == ScratchMode::Erase)) {
        for (Touch& t : touches_)
            t.active = false;
    }
}

void ScratchCard::OnDraw(engine::UIDrawContext& context) {
    // One quad per run of covered cells in a row; stripes of four rows give the foil.
    const engine::Rect r = rectTransform()->rect();
    const float size = mask_.cellSize();
    const engine::Color tint = context.tint();
    for (int row = 0; row < mask_.rows(); ++row) {
        // Rows 0 to 3 take the cover color, 4 to 7 the stripe color, 8 to 11 the cover color
        // again.
        const engine::Color base = (row / 4) % 2 == 0 ? coverColor : stripeColor;
        const engine::Color c{base.r * color().r * tint.r, base.g * color().g * tint.g,
                              base.b * color().b * tint.b, base.a * color().a * tint.a};
        const float y0 = r.y + static_cast<float>(row) * size;
        // Cuts a last row that would stick out: in a rectangle 100 high, a row from 96 to 102 ends
        // at 100.
        const float y1 = std::min(r.y + r.height, y0 + size);
        int column = 0;
        while (column < mask_.columns()) {
            // Skips erased cells, then collects covered ones: with only column 3 of 0 to 5 erased,
            // the row gives two quads, 0 to 2 and 4 to 5.
            while (column < mask_.columns() && mask_.IsErased(column, row))
                ++column;
            const int start = column;
            while (column < mask_.columns() && !mask_.IsErased(column, row))
                ++column;
            // Start equals column when the row ends in erased cells, and then there is nothing to
            // draw.
            if (column > start) {
                const float x0 = r.x + static_cast<float>(start) * size;
                const float x1 = std::min(r.x + r.width, r.x + static_cast<float>(column) * size);
                context.DrawQuad(nullptr, engine::Rect{x0, y0, x1 - x0, y1 - y0}, {}, c);
            }
        }
    }
}

}  // namespace RedPacketCumulative
