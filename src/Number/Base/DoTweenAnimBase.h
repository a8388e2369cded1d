// Base of the scene's looping decorations: a subclass lays out its sequence `sq` (using
// the scene-set `waitTime` and `animTime`), Play() plays it and Pause() stops it for good
// (paused, then killed), so a hidden decoration leaves nothing running behind it.
#pragma once

#include <memory>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class Sequence;
}

namespace Number {

class DoTweenAnimBase : public engine::MonoBehaviour {
  public:
    std::shared_ptr<engine::Sequence> sq;
    float waitTime = 0;  // seconds, scene-set
    float animTime = 0;  // seconds, scene-set

    // Plays `sq` when there is one.
    virtual void Play();
    // Pauses and kills `sq`, then lets it go; Play() does nothing until a new one is set.
    virtual void Pause();

    void OnDestroy() override { Pause(); }
};

}  // namespace Number
