// Registers the puzzle's seven windows as templates, "UI/<WindowClass>", for the scene
// assembly to instantiate under the screen canvas and hand to ViewManager::windows:
//
//   Number::RegisterGameWindows();
//   for (const char* name : Number::kGameWindowTemplates)
//       view->windows.push_back(
//           engine::Resources::Instantiate(name, canvas)->GetComponent<WindowBase>());
//
// Each template is built inactive; ViewManager shows it. Also registers the windows'
// painted sprites. The background window previews ViewConfig::itemBgs, so fill it before
// instantiating the templates.
#pragma once

#include <array>

namespace Number {

inline constexpr std::array<const char*, 7> kGameWindowTemplates = {
    "UI/NoviceGuideWindow", "UI/SettingWindow",  "UI/NewNumberWindow", "UI/LevelUpWindow",
    "UI/ReviveWindow",      "UI/GameOverWindow", "UI/SetMoldWindow",
};

void RegisterGameWindows();

}  // namespace Number
