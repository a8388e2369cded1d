/*
 * Keeps an ordered list of prefixes and resolves a panel name by trying each in turn, calling back
 * before LoadAsset returns.
 */
#include "Frameworks/UIFramework/ResourcesMgr.h"

#include <algorithm>

#include "Engine/Resources/Resources.h"

namespace kozu::uiframework {

void ResourcesMgr::SetLoadExtraPath(const std::string& path) {
    if (std::find(loadExtraPath.begin(), loadExtraPath.end(), path) == loadExtraPath.end())
        loadExtraPath.push_back(path);
}

void ResourcesMgr::LoadAsset(
    const std::string& assetName,
    const std::function<void(const std::string& templateName)>& action) const {
    for (const std::string& prefix : loadExtraPath) {
        const std::string name = prefix + assetName;
        if (!engine::Resources::HasTemplate(name))
            continue;
        // The first match ends the search even when no callback was given, so later prefixes can't
        // override it.
        if (action)
            action(name);
        return;
    }
}

}  // namespace kozu::uiframework
