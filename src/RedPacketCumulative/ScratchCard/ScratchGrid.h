// One cell of a card's grid: the symbol and its highlight.
#pragma once

#include <memory>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class Sprite;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class ScratchGrid : public engine::MonoBehaviour {
  public:
    static constexpr float kHighlight[4] = {1, 0.92156863f, 0.015686275f, 1};

    int goodId = 0;
    engine::UI::Image* bg = nullptr;
    engine::UI::Image* grid = nullptr;

    // Highlight cleared (fully transparent), the picture at native size, `id` kept.
    void Init(std::shared_ptr<const engine::Sprite> picture, int id);
    // The winning highlight.
    void ChangeBg();
};

}  // namespace RedPacketCumulative
