// A fresh scene and clock per test, ticked at a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"

namespace engine {

class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() : loop(scene) {
        Time::Reset();
        Input::Reset();
    }
    ~SceneFixture() override {
        scene.Clear();
        Time::Reset();
    }
    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            loop.Tick(dt);
    }

    Scene scene;
    GameLoop loop;
};

}  // namespace engine
