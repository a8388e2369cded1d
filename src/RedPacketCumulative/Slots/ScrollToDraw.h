// One reel of the lucky slots: four symbol images that run down through five stop
// positions and wrap to the top. A spin starts fast (10 to 12 positions a second), slows
// to 2 over a random 1.5 to 3 seconds, and then stops the next time the image carrying
// the result symbol reaches the middle; `action` runs once when it stops.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Vector.h"
#include "Engine/Routines/Routine.h"

namespace engine {
class Sprite;
namespace UI {
class Image;
}
}  // namespace engine

namespace RedPacketCumulative {

class ScrollToDraw : public engine::MonoBehaviour {
  public:
    float height = 244;
    std::vector<engine::UI::Image*> imgArr;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    int pointCount = 5;
    int centerIndex = 2;
    float moveSpeed = 3;
    std::vector<engine::Vector3> positions;
    std::vector<float> progress;
    bool isAutoStop = false;
    bool isStopUpdatePos = false;
    int targetIndex = 0;
    std::function<void()> action;
    // Seconds of the slow-down of the current spin.
    float slowDownSeconds = 0;

    void Initialize(int id);
    void DrawFun(std::function<void()> callback);
    void RandomSprite(int id);
    engine::Vector3 MovePosition(int i);
    // (0 mod end, 1 mod end, ..., count-1 mod end), shuffled.
    static std::vector<int> GetDisorderIndex(int count, int end);
    static std::vector<int> GetDisorderIndex(int count);
    // Each position in turn swapped with a uniformly drawn one of the whole list.
    static std::vector<int> GetDisorderArray(std::vector<int> list);

    // One fixed step of the motion (the engine's fixed update calls it).
    void Step(float seconds);
    void FixedUpdate() override;

    // The symbol index the middle position shows (-1 when none stands there).
    int MiddleSymbol() const;

  private:
    engine::Routine Spin();
    std::vector<int> shown_;  // picture index of each image
};

}  // namespace RedPacketCumulative
