// Resource names of the framework's own windows.
#pragma once

namespace kozu::uiframework {

class UIConst {
  public:
    static constexpr const char* ExampleWindow = "ExampleWindow";
};

}  // namespace kozu::uiframework
