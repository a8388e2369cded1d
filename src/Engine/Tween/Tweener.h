// A tween that drives one value through a getter and a setter (DOTween's Tweener). The
// start value is read when the tween starts (after its delay), so a tween created ahead of
// time starts from wherever the value is by then. Value tweeners exist for float,
// Vector2, Vector3 and Color; paths and punches are tweeners too.
#pragma once

#include <functional>
#include <memory>

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector.h"
#include "Engine/Tween/Tween.h"

namespace engine {

class Tweener : public Tween {
  public:
    Tween& From(bool relative = false) override;

    // Value tweeners, as DOTween::To creates them (already registered with the manager).
    static std::shared_ptr<Tweener> Create(std::function<float()> getter,
                                           std::function<void(float)> setter, float endValue,
                                           float durationSeconds);
    static std::shared_ptr<Tweener> Create(std::function<Vector2()> getter,
                                           std::function<void(Vector2)> setter, Vector2 endValue,
                                           float durationSeconds);
    static std::shared_ptr<Tweener> Create(std::function<Vector3()> getter,
                                           std::function<void(Vector3)> setter, Vector3 endValue,
                                           float durationSeconds);
    static std::shared_ptr<Tweener> Create(std::function<Color()> getter,
                                           std::function<void(Color)> setter, Color endValue,
                                           float durationSeconds);

  protected:
    explicit Tweener(double durationSeconds) : Tween(durationSeconds) {}

    void Apply(int prevLoops, double prevPosition, UpdateMode mode) final;
    // Sets the value at `time` within one loop (already mirrored for yoyo), shifted by
    // `increments` whole (end - start) steps.
    virtual void ApplyAt(double time, int increments) = 0;
    // Implements From(); false when this kind of tweener can't play from a value.
    virtual bool ApplyFrom(bool relative) = 0;
};

}  // namespace engine
