// One background card of the background window: a tile preview in that background, a
// lock over it until it is bought, and a tick when it is the selected, unlocked one.
// The selected card grows to 1.1.
#pragma once

#include <memory>

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Vector.h"

namespace engine {
class GameObject;
class RectTransform;
class Tween;
}  // namespace engine

namespace Number {

class SimplenessButton;

class MoldItem : public engine::MonoBehaviour {
  public:
    engine::RectTransform* rect = nullptr;
    SimplenessButton* btn = nullptr;
    engine::GameObject* lockImg = nullptr;
    engine::GameObject* v = nullptr;           // tick
    engine::RectTransform* preview = nullptr;  // the sample tiles: the board's look
    int id = 0;
    bool isLock = true;
    bool _select = false;
    std::shared_ptr<engine::Tween> _anim;

    static constexpr float kSelectedScale = 1.1f;
    static constexpr float kSelectSeconds = 0.2f;

    void Select(bool isOn, bool isAnim);
    // Unlocked: the lock goes; with `isUnlock` the tick shows.
    void Show(bool isUnlock);

    // A card for background `id` under `parent`.
    static MoldItem* Build(engine::GameObject* parent, int id, engine::Vector2 position);

  private:
    void KillAnim();
};

}  // namespace Number
