// A small stand-in for Unity's Animator: named triggers start motions, each motion being
// a function that lays out a tween sequence on the owner's rectangle (a press "pop", a
// wobble ...). Firing a trigger kills the motion still running, landing it on its end
// state first, so a quick second press starts from rest instead of from mid-swing.
//
//   auto* anim = button->AddComponent<Animator>();
//   anim->AddMotion("bt", Animator::PunchScale(0.12f, 0.3f));
//   anim->SetTrigger("bt");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/MonoBehaviour.h"

namespace engine {

class RectTransform;
class Sequence;

class Animator : public MonoBehaviour {
  public:
    // Appends or inserts the motion's tweens into `sq` (fresh, not yet started).
    using Motion = std::function<void(Sequence& sq, RectTransform& owner)>;

    // Registers (or replaces) the motion a trigger starts.
    void AddMotion(std::string trigger, Motion motion);
    bool HasMotion(std::string_view trigger) const;

    // Starts the trigger's motion; an unknown trigger only logs a warning.
    void SetTrigger(std::string_view trigger);

    // The trigger whose motion is running, empty when none is.
    const std::string& playingTrigger() const;
    bool IsPlaying() const;
    // Ends the running motion on its end state.
    void Stop();

    void OnDisable() override { Stop(); }
    void OnDestroy() override;

    // A scale punch of `amount` (0.12: 12 % bigger at the first swing) that settles back
    // on the scale it started from.
    static Motion PunchScale(float amount = 0.12f, float seconds = 0.3f, int vibrato = 6,
                             float elasticity = 0.6f);

  private:
    std::map<std::string, Motion, std::less<>> motions_;
    std::shared_ptr<Sequence> running_;
    std::string runningTrigger_;
};

}  // namespace engine
