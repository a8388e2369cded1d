/*
 * Counts frames and shows their average rate whenever more than updateInterval seconds have
 * passed.
 */
#include "Frameworks/KozuGames/Utils/FpsDisplay.h"

#include <string>

#include "Engine/Core/Time.h"

namespace KozuGames::Utils {

void FpsDisplay::Start() {
    text_ = GetComponent<engine::Text>();
    lastInterval_ = engine::Time::realtimeSinceStartupAsDouble();
    frames_ = 0;
}

void FpsDisplay::Update() {
    ++frames_;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (lastInterval_ + updateInterval < now) {
        // Divides by the time really elapsed, not by updateInterval: 30 frames in 0.6 seconds give
        // 50.
        fps_ = static_cast<float>(frames_ / (now - lastInterval_));
        if (text_)
            text_->set_text("FPS\xEF\xBC\x9A" + std::to_string(static_cast<int>(fps_)));
        frames_ = 0;
        lastInterval_ = now;
    }
}

}  // namespace KozuGames::Utils
