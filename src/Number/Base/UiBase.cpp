/*
 * Fills in the rectangle on waking, unless one was already assigned.
 */
#include "Number/Base/UiBase.h"

#include "Engine/Core/GameObject.h"

namespace Number {

void UiBase::Awake() {
    if (!rect)
        rect = transform();
}

}  // namespace Number
