/*
 * Ties the window template names to the functions that build the windows. Registration hands over
 * the Build functions without calling them here.
 */
#include "Number/UI/Window/GameWindows.h"

#include "Engine/Resources/Resources.h"
#include "Frameworks/Common/UI/WindowArt.h"
#include "Number/UI/Window/GameOverWindow.h"
#include "Number/UI/Window/LevelUpWindow.h"
#include "Number/UI/Window/NewNumberWindow.h"
#include "Number/UI/Window/NoviceGuideWindow.h"
#include "Number/UI/Window/ReviveWindow.h"
#include "Number/UI/Window/SetMoldWindow.h"
#include "Number/UI/Window/SettingWindow.h"

namespace Number {

using frameworks::ui::WindowArt;

void RegisterGameWindows() {
    WindowArt::RegisterSprites();
    using engine::Resources;
    // Names and builders are paired by index alone, and the compiler cannot notice a mismatch.
    // When kGameWindowTemplates is reordered or extended, these lines must follow: index 5 is
    // "UI/GameOverWindow" and needs GameOverWindow::Build.
    Resources::RegisterTemplate(kGameWindowTemplates[0], NoviceGuideWindow::Build);
    Resources::RegisterTemplate(kGameWindowTemplates[1], SettingWindow::Build);
    Resources::RegisterTemplate(kGameWindowTemplates[2], NewNumberWindow::Build);
    Resources::RegisterTemplate(kGameWindowTemplates[3], LevelUpWindow::Build);
    Resources::RegisterTemplate(kGameWindowTemplates[4], ReviveWindow::Build);
    Resources::RegisterTemplate(kGameWindowTemplates[5], GameOverWindow::Build);
    Resources::RegisterTemplate(kGameWindowTemplates[6], SetMoldWindow::Build);
}

}  // namespace Number
