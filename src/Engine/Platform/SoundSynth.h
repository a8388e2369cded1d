// Code-made sound effects: a tone, chirp or noise burst with an attack/release envelope,
// as 16-bit mono samples or a WAV file image that AudioDevice::LoadSoundFromMemory plays.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct SynthVoice {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    float startHz = 440;  // the pitch slides exponentially from start to end (a chirp)
    float endHz = 440;
    float durationSeconds = 0.15f;
    float attackSeconds = 0.005f;
    float releaseSeconds = 0.05f;
    float volume = 0.6f;  // peak, 0..1
    uint32_t noiseSeed = 1;
};

class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;

    static std::vector<int16_t> Render(const SynthVoice& voice, int sampleRate = kSampleRate);
    // Adds `layer` into `mix` from `offsetSamples` on (growing it), clipping at full scale.
    static void MixInto(std::vector<int16_t>& mix, std::span<const int16_t> layer,
                        size_t offsetSamples = 0);
    // A PCM WAV file (RIFF, 16-bit, mono).
    static std::vector<uint8_t> Wav(std::span<const int16_t> samples, int sampleRate = kSampleRate);
    static std::vector<uint8_t> Wav(const SynthVoice& voice) { return Wav(Render(voice)); }
};

}  // namespace engine
