// One sound effect of the puzzle: a sound loaded into the audio device (0: unset).
#pragma once

#include <string>

#include "Engine/Platform/AudioDevice.h"

namespace Number {

struct SoundClip {
    engine::SoundId audioClip = 0;
    std::string name;  // for logs and tests

    engine::SoundId AudioClip() const { return audioClip; }
};

}  // namespace Number
