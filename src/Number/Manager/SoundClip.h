// One sound of the puzzle: an effect loaded into the audio device, or a music track the
// device streams from file bytes. A clip with neither is unset and plays nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Platform/AudioDevice.h"

namespace Number {

struct SoundClip {
    engine::SoundId audioClip = 0;                       // an effect (0: none)
    std::shared_ptr<const std::vector<uint8_t>> stream;  // a music track's WAV/OGG bytes
    std::string name;                                    // for logs and tests

    engine::SoundId AudioClip() const { return audioClip; }
    bool HasStream() const { return stream && !stream->empty(); }
};

}  // namespace Number
