// Named scene roots that group the game's long-lived objects ("UIFramework",
// "GameManagers"): found by name among the active objects, or made and marked to survive
// scene changes.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace frameworks {

class PersistentRoot {
  public:
    static engine::GameObject* FindOrCreate(std::string_view name);
};

}  // namespace frameworks
