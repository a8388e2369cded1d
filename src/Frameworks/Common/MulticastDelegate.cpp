/*
 * Edits the invocation list by copy and swap, so each change costs time in proportion to the
 * list's length. What counts as a match is left to CallbackBase's equality.
 */
#include "Frameworks/Common/MulticastDelegate.h"

#include <algorithm>

namespace frameworks {

void MulticastDelegate::Add(const CallbackBase& callback) {
    if (!callback)
        return;
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->push_back(callback);
    list_ = std::move(next);
}

void MulticastDelegate::RemoveAll(const CallbackBase& callback) {
    // Without a match the current list stays in place and nothing is allocated.
    if (!list_ || !Contains(callback))
        return;
    auto next = std::make_shared<List>();
    next->reserve(list_->size());
    std::copy_if(list_->begin(), list_->end(), std::back_inserter(*next),
                 [&callback](const CallbackBase& entry) { return !(entry == callback); });
    // empty() tests only the pointer, so a list that lost its last entry must become null.
    if (next->empty()) {
        list_.reset();
    } else {
        list_ = std::move(next);
    }
}

bool MulticastDelegate::Contains(const CallbackBase& callback) const {
    return list_ && std::find(list_->begin(), list_->end(), callback) != list_->end();
}

}  // namespace frameworks
