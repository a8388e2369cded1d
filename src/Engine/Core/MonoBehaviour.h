// A component that can run routines (Unity's MonoBehaviour). Routines belong to it:
// they stop when it is destroyed or its object is deactivated.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Routines/Routine.h"

namespace engine {

class MonoBehaviour : public Component {
  public:
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
};

}  // namespace engine
