// The sample user of template tables: on Start it loads the TestObject table and logs
// each record's level.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace KozuGames::Template {

class example : public engine::MonoBehaviour {
  public:
    void Start() override;
};

}  // namespace KozuGames::Template
