// An entry of GameUIManager's waiting queue: the window to open, with its parameter, when
// its turn comes (the first at once or on the next close).
//
//   auto next = std::make_shared<AutoOpenWindow>();
//   next->Add<RewardWindow>(param);
//   GameUIManager::GetInstance()->AddAutoOpenWindow({next});
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Frameworks/UIFramework/GameUIManager.h"

namespace kozu::uiframework {

class AutoOpenWindow {
  public:
    std::shared_ptr<UIOpenWindowParameterBase> UiOpenWindowParameterBase;
    std::function<void()> openAcion;

    template <class T>
    void Add(std::shared_ptr<UIOpenWindowParameterBase> param = nullptr) {
        UiOpenWindowParameterBase = param;
        openAcion = [param] { GameUIManager::GetInstance()->OpenUI<T>(param); };
    }
    // The same for a window class registered by name (GameUIManager::Open).
    void Add(const std::string& className,
             std::shared_ptr<UIOpenWindowParameterBase> param = nullptr);

    void OpenWindow() const;
};

}  // namespace kozu::uiframework
