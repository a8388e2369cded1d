#include "Frameworks/UIFramework/UIFEventAutoRelease.h"

namespace kozu::uiframework {

void UIFEventAutoRelease::AutoRelease(std::shared_ptr<IRelease> handle) {
    if (handle)
        releaseIDList.push_back(std::move(handle));
}

void UIFEventAutoRelease::RemoveAllListener() {
    // By index: a Release may end in code that keeps another handle here.
    for (size_t i = 0; i < releaseIDList.size(); ++i)
        releaseIDList[i]->Release();
}

void UIFEventAutoRelease::OnDestroy() {
    RemoveAllListener();
}

}  // namespace kozu::uiframework
