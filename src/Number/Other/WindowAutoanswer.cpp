#include "Number/Other/WindowAutoanswer.h"

#include <map>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Number/Base/ClickAnimBase.h"
#include "Number/Other/GameScene.h"

namespace Number {

std::string AutoanswerButton(const std::string& windowName) {
    static const std::map<std::string, std::string> kButtons = {
        {"NoviceGuideWindow", "Content/GameContentZone/GameBoxZone/Item/Btn"},
        {"NewNumberWindow", "Content/N"},
        {"LevelUpWindow", "Content/N"},
        {"ReviveWindow", "Content/Look"},
        {"GameOverWindow", "Content/Restart"},
        {"SettingWindow", "Content/Card/Close"},
        {"SetMoldWindow", "Content/Card/CloseBtn"},
    };
    auto found = kButtons.find(windowName);
    return found == kButtons.end() ? std::string() : found->second;
}

void WindowAutoanswer::Update() {
    if (paused && paused()) {
        openSeconds_ = 0;
        return;
    }
    const std::vector<std::string> windows = ActiveWindowNames();
    if (windows.empty()) {
        open_.clear();
        return;
    }
    // The top-most window is the last one shown.
    const std::string& top = windows.back();
    if (top != open_) {
        open_ = top;
        openSeconds_ = 0;
        return;
    }
    openSeconds_ += engine::Time::deltaTime();
    if (openSeconds_ < answerDelaySeconds)
        return;
    openSeconds_ = 0;  // still open after the tap: try again after another delay
    const std::string path = AutoanswerButton(top);
    engine::GameObject* button =
        path.empty() ? nullptr : engine::GameObject::FindByPath("Canvas/" + top + "/" + path);
    auto* pressButton = button ? button->GetComponent<ClickAnimBase>() : nullptr;
    auto* plainButton = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->activeInHierarchy() || (!pressButton && !plainButton)) {
        engine::Debug::LogWarning("Autoplay cannot answer " + top);
        return;
    }
    if (pressButton)
        pressButton->Click();
    else
        plainButton->Press();
    ++answered_;
}

}  // namespace Number
