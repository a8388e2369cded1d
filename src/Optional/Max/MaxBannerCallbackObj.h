// The scene object "MaxBannerCallback": the banner callbacks' host for delayed calls. It
// registers itself as the shared instance when it is created and survives scene changes.
#pragma once

#include <functional>

#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/Common/ObjectSlot.h"

namespace Optional::Max {

class MaxBannerCallbackObj : public engine::MonoBehaviour {
  public:
    static constexpr const char* kObjectName = "MaxBannerCallback";

    // The shared object, made when none is alive.
    static MaxBannerCallbackObj* Instance();

    void Awake() override;
    // Runs `action` after `seconds` of game time.
    void RunDelayed(std::function<void()> action, float seconds);

  private:
    inline static frameworks::ObjectSlot<MaxBannerCallbackObj> instance;
};

}  // namespace Optional::Max
