// A tween made of other tweens, callbacks and intervals placed on one timeline
// (DOTween's Sequence). Children are laid out before the sequence first updates; from
// then on it plays, loops, pauses and is killed as a whole. Its ease (Linear by default)
// warps the whole timeline.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
  public:
    Sequence();  // use DOTween::Sequence(), which registers it with the manager

    // Adds at the end of the timeline.
    Sequence& Append(std::shared_ptr<Tween> tween);
    Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
    // Adds at the start, moving everything else later by the tween's length.
    Sequence& Prepend(std::shared_ptr<Tween> tween);
    Sequence& Prepend(Tween& tween) { return Prepend(tween.shared_from_this()); }
    // Adds at the same time as the last tween or callback added.
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
    Sequence& Insert(float atSeconds, std::shared_ptr<Tween> tween);
    Sequence& Insert(float atSeconds, Tween& tween) {
        return Insert(atSeconds, tween.shared_from_this());
    }
    Sequence& AppendCallback(Callback callback);
    // The callback fires in the update where the timeline first reaches or passes
    // `atSeconds` (each loop; also on the way back in yoyo loops).
    Sequence& InsertCallback(float atSeconds, Callback callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

    Tween& From(bool relative = false) override;

  protected:
    bool Startup() override;
    void Apply(int prevLoops, double prevPosition, UpdateMode mode) override;
    void OnKilled(bool silent) override;

  private:
    struct Item {
        double startSeconds;
        double endSeconds;
        std::shared_ptr<Tween> tween;  // null for a callback
        Callback callback;
    };

    bool CanAdd(const Tween* tween, const char* operation) const;
    bool CanChange(const char* operation) const;
    void AddTween(std::shared_ptr<Tween> tween, double atSeconds);
    void ShiftItems(double seconds);
    // Where the children are at `loopTime` of loop `loopIndex` (ease and yoyo applied).
    double Playhead(int loopIndex, double loopTime) const;
    // Moves the children from playhead `from` to `to`, firing callbacks crossed on the
    // way in Update mode; `includeFrom` also fires those exactly at `from`.
    void Sweep(double from, double to, UpdateMode mode, bool includeFrom);

    std::vector<Item> items_;
    double lastInsertSeconds_ = 0;
    // The playhead was placed (not moved) at 0, so callbacks at 0 are still due.
    bool freshStart_ = true;
};

}  // namespace engine
