/*
 * Fills in the main camera at Awake, keeping one already set.
 */
#include "Frameworks/UIFramework/UIRoot.h"

#include "Frameworks/KozuGames/ad/NativeADCamera.h"

namespace kozu::uiframework {

void UIRoot::Awake() {
    if (!worldCamera)
        worldCamera = UICamera::main();
}

}  // namespace kozu::uiframework
