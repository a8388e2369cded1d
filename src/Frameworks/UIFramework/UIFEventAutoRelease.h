// A component that keeps subscription handles and releases them all when it is
// destroyed, so a window controller drops its listeners together with its panel:
//
//   AutoRelease(GameEvents::CoinsChanged.Subscribe({this, &CoinPane::OnCoins}));
//
// Subclasses that override OnDestroy call UIFEventAutoRelease::OnDestroy.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/UIFramework/IRelease.h"

namespace kozu::uiframework {

class UIFEventAutoRelease : public engine::MonoBehaviour {
  public:
    UIFEventAutoRelease() = default;

    // Keeps `handle` until the component is destroyed (a null handle is ignored).
    void AutoRelease(std::shared_ptr<IRelease> handle);
    // Releases every kept handle in the order kept; the list itself stays as it is.
    void RemoveAllListener();

    void OnDestroy() override;

  protected:
    std::vector<std::shared_ptr<IRelease>> releaseIDList;
};

}  // namespace kozu::uiframework
