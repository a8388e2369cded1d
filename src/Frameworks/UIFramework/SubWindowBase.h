// The logic of a sub-window over its controller. Made through Create, which runs the
// subclass's Init once the object is whole (a base constructor cannot reach it):
//
//   auto part = SubWindowBase::Create<PrizeRow>(rowCtrl);
#pragma once

#include <memory>

namespace kozu::uiframework {

class UISubCtrlBase;

class SubWindowBase {
  public:
    explicit SubWindowBase(UISubCtrlBase* ctrl) : mCtrlBase(ctrl) {}
    virtual ~SubWindowBase() = default;

    template <class T>
    static std::unique_ptr<T> Create(UISubCtrlBase* ctrl) {
        auto window = std::make_unique<T>(ctrl);
        window->Init();
        return window;
    }

    UISubCtrlBase* CtrlBase() const { return mCtrlBase; }

    virtual void Init() {}
    virtual void Dispose() {}

  protected:
    UISubCtrlBase* mCtrlBase = nullptr;
};

}  // namespace kozu::uiframework
