// A scene with the event system, a silent audio device and helpers that tap screen
// objects through the frame loop (pointer events in screen pixels, y down), at a fixed
// frame time of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Engine/Core/SceneFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/InputEvent.h"
#include "Engine/Platform/NullAudioDevice.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/UI/EventSystem.h"
#include "Frameworks/KozuGames/Config/ConfigManager.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Number/Manager/GameManager.h"
#include "Number/Manager/LocalAdManager.h"
#include "Number/Red/GameConfig.h"

namespace Number::test {

// Drives a test scene by hand: Seconds and Pointer tick the frame loop, and the Tap helpers turn
// an object or path into a press and a release at its centre. The constructor fixes the screen at
// 1080 by 1920 and registers the event system with the loop, so taps travel through it as real
// input would. The destructor puts shared static state back.
class ScreensFixture : public engine::SceneFixture {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ScreensFixture() {
        engine::Screen::SetSize(1080, 1920);
        engine::PlayerPrefs::DeleteAll();
        loop.AddSystem(&events);
    }
    ~ScreensFixture() override {
        // The scene goes first, while the tweens, managers, hooks and audio device its objects may
        // use still exist.
        scene.Clear();
        engine::DOTween::Clear();
        KozuGames::Config::ConfigManager<GameConfig>::ResetInstance();
        KozuGames::Config::GameConfigHelper::Reset();
        engine::Resources::Reset();
        engine::PlayerPrefs::DeleteAll();
        GameManager::hooks = {};
        LocalAdManager::SetAdManager(nullptr);
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient slightly under 60 still gives 60
        // frames for one second.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::HttpClient::Main().WaitAll(0);
            loop.Tick(kFrame);
        }
    }

    // The centre of an object on the screen, y down.
    static engine::Vector2 ScreenPoint(engine::GameObject* object) {
        // Corners 0 and 2 are opposite, so their midpoint is the centre. World y runs upwards:
        // 1500 becomes 1920 - 1500 = 420.
        auto corners = object->transform()->GetWorldCorners();
        engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        return {centre.x, static_cast<float>(engine::Screen::height()) - centre.y};
    }

    void Pointer(engine::InputEvent::Type type, engine::Vector2 at) {
        engine::InputEvent event;
        event.type = type;
        event.position = at;
        loop.Tick(kFrame, {event});
    }

    void Tap(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        // Taken once, so the release lands where the press did even if the press moves or scales
        // the object.
        const engine::Vector2 at = ScreenPoint(object);
        Pointer(engine::InputEvent::Type::PointerDown, at);
        Pointer(engine::InputEvent::Type::PointerUp, at);
    }

    void Tap(const std::string& path) {
        engine::GameObject* object = engine::GameObject::FindByPath(path);
        ASSERT_NE(object, nullptr) << path;
        Tap(object);
    }

    engine::EventSystem events;
    engine::NullAudioDevice audio;
};

}  // namespace Number::test
