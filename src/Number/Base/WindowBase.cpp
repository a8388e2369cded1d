#include "Number/Base/WindowBase.h"

#include "Engine/Core/GameObject.h"

namespace Number {

void WindowBase::Init() {
    if (mask)
        mask->SetActive(showMask);
    InitEvent();
}

}  // namespace Number
