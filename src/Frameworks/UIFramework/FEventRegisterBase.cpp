/*
 * Edits the invocation list and makes release handles, which reach their event through a weak
 * pointer to a shared cell holding its address.
 */
#include "Frameworks/UIFramework/FEventRegisterBase.h"

namespace kozu::uiframework {

FEventRegisterBase::HandlerRemover::HandlerRemover(FEventRegisterBase& source,
                                                   const frameworks::CallbackBase& value)
    : _soruce(source.self_), _value(value) {}

void FEventRegisterBase::HandlerRemover::Release() {
    if (released_)
        return;
    // Set before the removal, so a second Release cannot take out the same callback added again
    // later.
    released_ = true;
    if (auto source = _soruce.lock())
        (*source)->_RemoveEventHandler(_value);
}

void FEventRegisterBase::_AddEventHandler(const frameworks::CallbackBase& callback) {
    _delegate.Add(callback);
}

void FEventRegisterBase::_RemoveEventHandler(const frameworks::CallbackBase& callback) {
    _delegate.RemoveAll(callback);
}

std::shared_ptr<IRelease> FEventRegisterBase::_Subscribe(const frameworks::CallbackBase& callback) {
    // The cell must exist before the handle below copies self_ into its weak pointer.
    if (!self_)
        self_ = std::make_shared<FEventRegisterBase* const>(this);
    _AddEventHandler(callback);
    return std::make_shared<HandlerRemover>(*this, callback);
}

}  // namespace kozu::uiframework
