// The puzzle's background music, made in code: four bars of a soft melody (triangle
// wave) over broken chords and a bass (sine waves), C - Am - F - G at 80 beats a minute,
// 12 s that loop without a seam. Kept quiet: the mix peaks well below full scale and the
// music plays at AudioManager::kMusicVolume.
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

    // Every note of one pass.
    static std::vector<engine::SynthNote> Score();
    // The loop as a WAV file image, rendered once per process.
    static std::shared_ptr<const std::vector<uint8_t>> Wav();
};

}  // namespace Number
