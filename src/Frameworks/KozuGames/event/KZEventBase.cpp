/*
 * Forwards handler additions and removals to the invocation list that broadcasts run through.
 */
#include "Frameworks/KozuGames/event/KZEventBase.h"

void KZEventBase::_AddEventHandler(const frameworks::CallbackBase& callback) {
    _delegate.Add(callback);
}

void KZEventBase::_RemoveEventHandler(const frameworks::CallbackBase& callback) {
    _delegate.RemoveAll(callback);
}
