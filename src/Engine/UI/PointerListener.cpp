/*
 * Forwards each pointer event to the callback set for it and drops the event if none is set.
 * Callbacks get the event data by reference, so what they change in it, such as the used flag, is
 * seen by the caller.
 */
#include "Engine/UI/PointerListener.h"

namespace engine {

namespace {

void Call(const PointerListener::Callback& callback, PointerEventData& eventData) {
    // Invoking an empty std::function throws, hence the test.
    if (callback)
        callback(eventData);
}

}  // namespace

bool PointerListener::WantsDragEvents() const {
    // onDrop does not count: a listener with just a drop callback takes no drags.
    return onBeginDrag || onDrag || onEndDrag;
}

void PointerListener::OnPointerDown(PointerEventData& e) {
    Call(onPointerDown, e);
}
void PointerListener::OnPointerUp(PointerEventData& e) {
    Call(onPointerUp, e);
}
void PointerListener::OnPointerClick(PointerEventData& e) {
    Call(onPointerClick, e);
}
void PointerListener::OnPointerEnter(PointerEventData& e) {
    Call(onPointerEnter, e);
}
void PointerListener::OnPointerExit(PointerEventData& e) {
    Call(onPointerExit, e);
}
void PointerListener::OnBeginDrag(PointerEventData& e) {
    Call(onBeginDrag, e);
}
void PointerListener::OnDrag(PointerEventData& e) {
    Call(onDrag, e);
}
void PointerListener::OnEndDrag(PointerEventData& e) {
    Call(onEndDrag, e);
}
void PointerListener::OnDrop(PointerEventData& e) {
    Call(onDrop, e);
}

}  // namespace engine
