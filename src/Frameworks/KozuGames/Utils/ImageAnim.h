// A breathing image: with HuXi it scales to animValue and back, forever.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace KozuGames::Utils {

enum class AnimType { None = 0, HuXi = 1 };

class ImageAnim : public engine::MonoBehaviour {
  public:
    AnimType currAnimType = AnimType::None;
    float animValue = 1.1f;
    float animDuration = 1.2f;  // seconds

    void Start() override;
};

}  // namespace KozuGames::Utils
