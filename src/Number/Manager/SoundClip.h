// One sound of the puzzle: an effect loaded into the audio device, or a music track the
// device streams from file bytes. A clip with neither is unset and plays nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Platform/AudioDevice.h"

namespace Number {

struct SoundClip {
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

    engine::SoundId audioClip = 0;  // an effect (0: none)
    Bytes stream;                   // a music track's WAV/OGG bytes
    // A stream still being made (on another thread): polled once a frame, null until
    // the bytes are there.
    std::function<Bytes()> streamSource;
    // An effect not yet made: synthesised and loaded into the device when first played,
    // so a start, and a run that never plays it, do not pay for it.
    std::function<std::vector<uint8_t>()> effectSource;
    std::string name;  // for logs and tests

    engine::SoundId AudioClip() const { return audioClip; }
    bool HasStream() const { return stream && !stream->empty(); }
    bool StreamComing() const { return !HasStream() && streamSource != nullptr; }
};

}  // namespace Number
