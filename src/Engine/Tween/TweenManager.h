// Runs every active top-level tween once a frame. The engine's frame loop calls
// Update(Time::deltaTime(), Time::unscaledDeltaTime()) once per frame, after routines.
//
// Order and safety: tweens update in creation order. A tween created before Update in a
// frame advances by that frame's whole delta time; one created from a callback during
// Update starts in the next Update. A tween killed from a callback stops at once (it is
// skipped from then on); the lists are compacted after the pass, so callbacks may create
// and kill tweens freely.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"

namespace engine {

class Tween;

class TweenManager {
  public:
    static TweenManager& Instance();

    void Update(float deltaTime, float unscaledDeltaTime);

    // Registers a new top-level tween (the DOTween factories do this).
    void Add(std::shared_ptr<Tween> tween);

    // Each returns how many tweens it affected. Only top-level tweens are matched.
    int Kill(const Object* target, bool complete);
    int Kill(std::string_view id, bool complete);
    int KillAll(bool complete);
    int Complete(const Object* target, bool withCallbacks);
    int Complete(std::string_view id, bool withCallbacks);
    int CompleteAll(bool withCallbacks);

    int TotalPlayingTweens() const;
    int TotalActiveTweens() const;
    bool IsTweening(const Object* target) const;
    bool IsUpdating() const { return updating_; }

    // Kills every tween without firing any callback (for shutdown and test isolation).
    void Clear();

    // A tween was killed or nested: compact the list after the current pass.
    void MarkDirty() { dirty_ = true; }

  private:
    TweenManager() = default;
    // Calls `visit` on every active top-level tween that `matches`, in creation order,
    // tolerating tweens created or killed by the visit.
    int ForEachMatching(const std::function<bool(const Tween&)>& matches,
                        const std::function<void(Tween&)>& visit);
    void Compact();

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> createdDuringUpdate_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
