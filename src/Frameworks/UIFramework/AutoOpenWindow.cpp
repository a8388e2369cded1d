/*
 * Stores a window opening as a callable and runs it on request.
 */
#include "Frameworks/UIFramework/AutoOpenWindow.h"

namespace kozu::uiframework {

void AutoOpenWindow::Add(const std::string& className,
                         std::shared_ptr<UIOpenWindowParameterBase> param) {
    UiOpenWindowParameterBase = param;
    // Captures copies, so the caller's className need not outlive this call.
    openAcion = [className, param] { GameUIManager::GetInstance()->Open(className, param); };
}

void AutoOpenWindow::OpenWindow() const {
    if (openAcion)
        openAcion();
}

}  // namespace kozu::uiframework
