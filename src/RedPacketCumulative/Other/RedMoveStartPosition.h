// Marks the default start point of the reward fly animations: on start it hands its own
// transform to RedPacketRedMoveManager and keeps its object across scene changes.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace RedPacketCumulative {

class RedMoveStartPosition : public engine::MonoBehaviour {
  public:
    void Start() override;
};

}  // namespace RedPacketCumulative
