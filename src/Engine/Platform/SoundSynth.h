// Code-made sound effects: a tone, chirp or noise burst with an attack/release envelope,
// as 16-bit mono samples or a WAV file image that AudioDevice::LoadSoundFromMemory plays;
// and short music loops made of such notes (RenderLoop), for AudioDevice's music track.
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
    // > 0: after the attack the level falls exponentially with this time constant (a
    // plucked or struck note); 0: it holds until the release.
    float decaySeconds = 0;
    float volume = 0.6f;  // peak, 0..1
    uint32_t noiseSeed = 1;

    bool operator==(const SynthVoice&) const = default;
};

// A voice sounding from `startSeconds` on.
struct SynthNote {
    float startSeconds = 0;
    SynthVoice voice;
};

class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;

    static std::vector<int16_t> Render(const SynthVoice& voice, int sampleRate = kSampleRate);
    // Adds `layer` into `mix` from `offsetSamples` on (growing it), clipping at full scale.
    static void MixInto(std::vector<int16_t>& mix, std::span<const int16_t> layer,
                        size_t offsetSamples = 0);
    // The notes mixed into a loop of `loopSeconds` (at most 60): what sounds past the end
    // carries on from the start, so the loop repeats without a seam. Empty for a length
    // that is not positive.
    static std::vector<int16_t> RenderLoop(std::span<const SynthNote> notes, float loopSeconds,
                                           int sampleRate = kSampleRate);
    // A PCM WAV file (RIFF, 16-bit, mono).
    static std::vector<uint8_t> Wav(std::span<const int16_t> samples, int sampleRate = kSampleRate);
    static std::vector<uint8_t> Wav(const SynthVoice& voice) { return Wav(Render(voice)); }
};

}  // namespace engine
