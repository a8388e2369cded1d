// A handle that ends something when released (a subscription, for the event family).
#pragma once

namespace kozu::uiframework {

class IRelease {
  public:
    virtual ~IRelease() = default;
    virtual void Release() = 0;
};

}  // namespace kozu::uiframework
