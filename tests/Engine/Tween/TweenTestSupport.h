// Shared fixture of the tween tests: a clean manager for every test and frame helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Tween/DOTween.h"

namespace engine::tween_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { DOTween::Clear(); }
    void TearDown() override { DOTween::Clear(); }

    // Runs `count` frames of `deltaSeconds` (scaled and unscaled alike).
    void Frames(int count, float deltaSeconds = kFrame) {
        for (int i = 0; i < count; ++i)
            Frame(deltaSeconds);
    }
    void Frame(float deltaSeconds, float unscaledSeconds = -1) {
        ++frame;
        DOTween::Manager().Update(deltaSeconds,
                                  unscaledSeconds < 0 ? deltaSeconds : unscaledSeconds);
    }

    // A float tween on `value`.
    std::shared_ptr<Tweener> TweenValue(float& value, float end, float seconds) {
        return DOTween::To([&value] { return value; }, [&value](float v) { value = v; }, end,
                           seconds);
    }

    int frame = 0;
    std::vector<std::string> events;
};

// A scene object stand-in: tweens target it and die with it.
struct Sprite : Object {
    Vector3 position;
    Color color;
    void Destroy() { MarkDead(); }
};

}  // namespace engine::tween_test
