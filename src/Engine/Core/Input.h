// Unity's Input for the one pointer and the keys the game reads. The game loop feeds
// it each frame; positions are screen pixels with y up, as in Unity.
#pragma once

#include "Engine/Core/Vector.h"

namespace engine {

enum class KeyCode { Escape };

class Input {
  public:
    static bool GetMouseButtonDown(int button) { return button == 0 && down_; }
    static bool GetMouseButton(int button) { return button == 0 && held_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && up_; }
    static bool GetKeyDown(KeyCode key) { return key == KeyCode::Escape && escape_; }
    static Vector3 mousePosition() { return {position_.x, position_.y, 0}; }
    static int touchCount() { return held_ ? 1 : 0; }
    // The engine's switch for multi-touch; the game turns it off.
    static inline bool multiTouchEnabled = true;

    // Game loop side.
    static void BeginFrame() { down_ = up_ = escape_ = false; }
    static void PointerDown(Vector2 p) { position_ = p, down_ = true, held_ = true; }
    static void PointerMove(Vector2 p) { position_ = p; }
    static void PointerUp(Vector2 p) { position_ = p, up_ = true, held_ = false; }
    static void EscapePressed() { escape_ = true; }
    static void Reset() { down_ = up_ = held_ = escape_ = false, position_ = {}; }

  private:
    static inline bool down_ = false, up_ = false, held_ = false, escape_ = false;
    static inline Vector2 position_{};
};

}  // namespace engine
