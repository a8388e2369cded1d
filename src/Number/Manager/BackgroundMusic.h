// The puzzle's background music, made in code: four bars of a soft melody (triangle
// wave) over broken chords and a bass (sine waves), C - Am - F - G at 80 beats a minute,
// 12 s that loop without a seam. Kept quiet: the mix peaks well below full scale and the
// music plays at AudioManager::kMusicVolume.
//
// Rendering takes tens of milliseconds, so it runs on a worker thread, once per process,
// from the first Prepare(); nothing starts it before that, so a run that plays no sound
// never pays for it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Platform/SoundSynth.h"

namespace Number {

class BackgroundMusic {
  public:
    static constexpr float kBeatSeconds = 0.75f;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBars = 4;
    static constexpr float kLoopSeconds = kBeatSeconds * kBeatsPerBar * kBars;
    // Soft sine and triangle tones need no more.
    static constexpr int kSampleRate = 22050;

    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

    // Every note of one pass.
    static std::vector<engine::SynthNote> Score();
    // Starts the render in the background (only the first call does anything).
    static void Prepare();
    // The loop as a WAV file image once rendered, else null (starts the render).
    static Bytes TryWav();
    // The loop if a render was started and has finished, else null (starts nothing).
    static Bytes IfMade();
    // The loop, waiting for the render if need be.
    static Bytes Wav();
};

}  // namespace Number
