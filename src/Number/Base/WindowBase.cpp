#include "Number/Base/WindowBase.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "RedPacketCumulative/Localization/ArabicManager.h"

namespace Number {

void WindowBase::Init() {
    if (mask)
        mask->SetActive(showMask);
    // The motions scale the content, so they are told to keep it mirrored.
    if (rect && mirrorForRightToLeft && !anim.mirrored &&
        RedPacketCumulative::ArabicManager::IsArabic()) {
        RedPacketCumulative::ArabicManager::flipFamily(rect);
        anim.mirrored = true;
        for (engine::RectTransform* turned : turnedBackWhenMirrored) {
            engine::Vector3 scale = turned->localScale();
            scale.x = -scale.x;
            turned->set_localScale(scale);
        }
    }
    InitEvent();
}

}  // namespace Number
