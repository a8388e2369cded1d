/*
 * Computes audio samples from formulas and packs them for playback. Render turns one voice into
 * signed 16-bit samples: a waveform, shaped by an envelope and scaled to the volume. RenderLoop
 * calls it once per distinct voice and adds the results into a circular buffer, while MixInto
 * layers finished buffers and Wav puts a header in front of samples. No state survives a call, so
 * equal input gives equal output, noise included.
 */
#include "Engine/Platform/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Writes `bytes` little-endian bytes of `value` at `at` and returns the next position.
size_t PutLittleEndian(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return at + bytes;
}

// The array type admits only four-letter literals plus their terminator, which is not written.
size_t PutTag(std::vector<uint8_t>& out, size_t at, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(tag[i]);
    return at + 4;
}

}  // namespace

std::vector<int16_t> SoundSynth::Render(const SynthVoice& voice, int sampleRate) {
    // Written as a negated comparison so that a NaN duration is rejected too.
    if (sampleRate <= 0 || !(voice.durationSeconds > 0))
        return {};
    const double duration = std::min(voice.durationSeconds, 30.0f);  // bounds bad input
    const size_t count = static_cast<size_t>(duration * sampleRate);
    // Half the sample rate is the highest pitch the samples can represent. The lower bound of 1 Hz
    // keeps the ratio in the slide below finite and positive.
    const double startHz = std::clamp(voice.startHz, 1.0f, sampleRate / 2.0f);
    const double endHz = std::clamp(voice.endHz, 1.0f, sampleRate / 2.0f);
    const double attack = std::max(0.0f, voice.attackSeconds);
    const double release = std::max(0.0f, voice.releaseSeconds);
    const double peak = std::clamp(voice.volume, 0.0f, 1.0f) * 32767.0;

    const double decay = voice.decaySeconds > 0 ? voice.decaySeconds : 0;
    // Per-sample factor of the exponential decay (multiplied in, not recomputed).
    const double decayStep = decay > 0 ? std::exp(-1.0 / (decay * sampleRate)) : 1;
    // Falls to 1/e, about 0.37, after decaySeconds worth of samples.
    double decayLevel = 1;

    std::vector<int16_t> samples(count);
    double phase = 0;  // in cycles (0..1), accumulated so a sliding pitch stays continuous
    // A zero seed is replaced because the shifts and xors below would turn zero into zero forever.
    uint32_t noise = voice.noiseSeed ? voice.noiseSeed : 1;
    const bool slides = startHz != endHz;
    const double secondsPerSample = 1.0 / sampleRate;
    // A sine of fixed pitch turns a unit vector by one step per sample instead of calling
    // sin() each time (music loops are many seconds of such notes).
    const bool rotates = voice.wave == SynthVoice::Wave::Sine && !slides;
    const double stepCos = std::cos(kTwoPi * startHz / sampleRate);
    const double stepSin = std::sin(kTwoPi * startHz / sampleRate);
    double rotCos = 1, rotSin = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * secondsPerSample;
        double hz = startHz;
        if (slides) {
            // Runs from 0 at the first sample to 1 at the last; a single sample stays at the start
            // pitch instead of dividing by zero.
            const double progress = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
            // Equal times give equal pitch ratios: from 200 to 800 Hz, the halfway point is 400
            // Hz, not 500.
            hz = startHz * std::pow(endHz / startHz, progress);
        }
        double value = 0;
        const double cycle = phase;
        switch (voice.wave) {
            case SynthVoice::Wave::Sine:
                if (rotates) {
                    value = rotSin;
                    // The angle-addition formulas advance the vector by one step. The new cosine
                    // waits in a temporary because the sine's update still needs the old one.
                    const double nextCos = rotCos * stepCos - rotSin * stepSin;
                    rotSin = rotSin * stepCos + rotCos * stepSin;
                    rotCos = nextCos;
                } else {
                    value = std::sin(kTwoPi * cycle);
                }
                break;
            case SynthVoice::Wave::Square:
                value = cycle < 0.5 ? 1 : -1;
                break;
            case SynthVoice::Wave::Triangle:
                // Rises from -1 at cycle 0 through 0 at 0.25 to 1 at 0.5, then falls back the same
                // way.
                value = 1 - 4 * std::fabs(cycle - 0.5);
                break;
            case SynthVoice::Wave::Saw:
                value = 2 * cycle - 1;
                break;
            case SynthVoice::Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the 32-bit range onto -1..1: the largest value, 4294967295, divided by
                // 2147483647.5 is 2, which gives 1.
                value = static_cast<double>(noise) / 2147483647.5 - 1;
                break;
        }
        phase += hz * secondsPerSample;  // at most half a cycle: hz <= sampleRate / 2
        if (phase >= 1)
            phase -= 1;
        // The attack ramps up linearly from 0. The decay level is multiplied only in samples past
        // the attack, so the fall starts from full level however long the attack lasts.
        double envelope = 1;
        if (attack > 0 && t < attack)
            envelope = t / attack;
        else if (decay > 0)
            envelope = (decayLevel *= decayStep);
        // The release only caps the level and never raises a note that has already decayed. With a
        // release of 0.05 s and 0.01 s remaining, the cap is 0.2.
        const double remaining = duration - t;
        if (release > 0 && remaining < release)
            envelope = std::min(envelope, remaining / release);
        const double level = std::clamp(value * envelope, -1.0, 1.0) * peak;
        samples[i] = static_cast<int16_t>(level < 0 ? level - 0.5 : level + 0.5);  // rounded
    }
    return samples;
}

void SoundSynth::MixInto(std::vector<int16_t>& mix, std::span<const int16_t> layer,
                         size_t offsetSamples) {
    if (mix.size() < offsetSamples + layer.size())
        mix.resize(offsetSamples + layer.size(), 0);
    for (size_t i = 0; i < layer.size(); ++i) {
        // Added as int, so 30000 + 10000 reaches the clamp as 40000 and becomes 32767 instead of
        // wrapping to a negative sample.
        int sum = mix[offsetSamples + i] + layer[i];
        mix[offsetSamples + i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
    }
}

std::vector<int16_t> SoundSynth::RenderLoop(std::span<const SynthNote> notes, float loopSeconds,
                                            int sampleRate) {
    if (sampleRate <= 0 || !(loopSeconds > 0))
        return {};
    // The loop length comes from loopSeconds alone, not from the notes, so an empty note list
    // yields silence of the full length.
    const size_t length =
        static_cast<size_t>(std::llround(std::min(loopSeconds, 60.0f) * sampleRate));
    if (length == 0)
        return {};
    // Summed wide and clipped once, so loud overlaps clip instead of wrapping around.
    std::vector<int32_t> sum(length, 0);
    // Tunes repeat their notes: each distinct voice is rendered once.
    std::vector<std::pair<SynthVoice, std::vector<int16_t>>> rendered;
    for (const SynthNote& note : notes) {
        // An infinite or NaN start has no position in the loop, and fmod would give NaN for it.
        if (!std::isfinite(note.startSeconds))
            continue;
        auto known = std::find_if(rendered.begin(), rendered.end(),
                                  [&](const auto& entry) { return entry.first == note.voice; });
        if (known == rendered.end()) {
            rendered.emplace_back(note.voice, Render(note.voice, sampleRate));
            known = rendered.end() - 1;
        }
        // This reference holds only for the current note: a later emplace_back may move the
        // entries.
        const std::vector<int16_t>& layer = known->second;
        // To the nearest sample, so 0.9 s is sample 900 at 1 kHz, not 899.99998.
        const double samples = std::round(static_cast<double>(note.startSeconds) * sampleRate);
        double start = std::fmod(samples, static_cast<double>(length));
        // fmod keeps the sign of its first argument. In a loop of 1000 samples, a start of -100
        // becomes 900, the same place counted from the end.
        if (start < 0)
            start += static_cast<double>(length);
        size_t at = static_cast<size_t>(start);
        // Wrapping happens per sample, so a layer longer than the loop goes round several times
        // and adds onto itself.
        for (int16_t sample : layer) {
            if (at >= length)
                at = 0;
            sum[at++] += sample;
        }
    }
    std::vector<int16_t> loop(length);
    for (size_t i = 0; i < length; ++i)
        loop[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    return loop;
}

std::vector<uint8_t> SoundSynth::Wav(std::span<const int16_t> samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // The header takes 44 bytes. The buffer gets its full size here because the Put helpers write
    // by index and never grow it.
    std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
    size_t at = PutTag(out, 0, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, hence 44 - 8 = 36 plus the
    // data.
    at = PutLittleEndian(out, at, 36 + dataBytes, 4);
    at = PutTag(out, at, "WAVE");
    at = PutTag(out, at, "fmt ");
    at = PutLittleEndian(out, at, 16, 4);  // PCM format chunk size
    at = PutLittleEndian(out, at, 1, 2);   // PCM
    at = PutLittleEndian(out, at, 1, 2);   // mono
    at = PutLittleEndian(out, at, static_cast<uint32_t>(sampleRate), 4);
    at = PutLittleEndian(out, at, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    at = PutLittleEndian(out, at, 2, 2);                                      // block align
    at = PutLittleEndian(out, at, 16, 2);                                     // bits per sample
    at = PutTag(out, at, "data");
    at = PutLittleEndian(out, at, dataBytes, 4);
    // Going through uint16_t keeps the two's complement bits: -2 becomes 0xFFFE and is stored as
    // FE FF.
    for (int16_t s : samples)
        at = PutLittleEndian(out, at, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace engine
