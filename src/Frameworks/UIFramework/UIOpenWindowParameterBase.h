// What a window is opened with: each window that takes parameters derives its own record
// and casts back to it (std::dynamic_pointer_cast) when it loads.
#pragma once

namespace kozu::uiframework {

class UIOpenWindowParameterBase {
  public:
    virtual ~UIOpenWindowParameterBase() = default;
};

}  // namespace kozu::uiframework
