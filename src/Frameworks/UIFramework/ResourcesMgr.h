// Finds window panels among the object templates under the load prefixes ("UI/" is added
// by the game's start-up): the first prefix, in the order added, under which the name
// exists wins. A name found under no prefix gives nothing: no callback and no log line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Frameworks/UIFramework/MonoSingleton.h"

namespace kozu::uiframework {

class ResourcesMgr : public MonoSingleton<ResourcesMgr> {
  public:
    // Adds a prefix; one already there is not added again.
    void SetLoadExtraPath(const std::string& path);
    // Calls `action` with the full template name (prefix + assetName) when one exists.
    void LoadAsset(const std::string& assetName,
                   const std::function<void(const std::string& templateName)>& action) const;

    const std::vector<std::string>& extraPaths() const { return loadExtraPath; }

  private:
    std::vector<std::string> loadExtraPath;
};

}  // namespace kozu::uiframework
