/*
 * Composes a short loop from chord and melody tables and renders it to WAV bytes on a background
 * thread. Score lists timed notes, Render mixes them, and one shared future holds the result for
 * the whole process. Prepare starts the job, IfMade polls it without blocking, TryWav does both,
 * and Wav waits for the end. A mutex guards the future's handle, while the finished bytes are
 * const and shared by all callers.
 */
#include "Number/Manager/BackgroundMusic.h"

#include <array>
#include <chrono>
#include <future>
#include <mutex>

namespace Number {

using engine::SoundSynth;
using engine::SynthNote;
using engine::SynthVoice;
using Wave = engine::SynthVoice::Wave;

namespace {

// Equal-tempered pitches (Hz).
constexpr float F2 = 87.31f, G2 = 98.00f, A2 = 110.00f, C3 = 130.81f;
constexpr float F3 = 174.61f, G3 = 196.00f, A3 = 220.00f, B3 = 246.94f;
constexpr float C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, F4 = 349.23f, G4 = 392.00f;
constexpr float A4 = 440.00f, B4 = 493.88f, C5 = 523.25f, D5 = 587.33f, E5 = 659.25f;
constexpr float F5 = 698.46f, G5 = 783.99f, A5 = 880.00f;

struct Chord {
    float bass;
    std::array<float, 4> tones;  // low to high, for the broken chord
};

// I - vi - IV - V in C major.
constexpr std::array<Chord, BackgroundMusic::kBars> kChords = {{
    {C3, {C4, E4, G4, C5}},
    {A2, {A3, C4, E4, A4}},
    {F2, {F3, A3, C4, F4}},
    {G2, {G3, B3, D4, G4}},
}};

// The order the broken chord walks its tones in, one per eighth note.
constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 2, 1};

struct MelodyNote {
    float hz;
    float beats;
};

// One bar each, four beats a bar; the last bar leads back into the first.
constexpr std::array<MelodyNote, 14> kMelody = {{
    {E5, 1},
    {G5, 1},
    {A5, 1},
    {G5, 1},  // C
    {E5, 2},
    {C5, 1},
    {D5, 1},  // Am
    {A4, 1},
    {C5, 1},
    {F5, 2},  // F
    {E5, 1},
    {D5, 1},
    {B4, 1},
    {D5, 1},  // G
}};

// Start and end pitch are equal, so the note does not slide. Half of its length is release: a 1 s
// note begins to fade out at 0.5 s.
SynthVoice Note(Wave wave, float hz, float seconds, float volume, float decaySeconds) {
    SynthVoice voice;
    voice.wave = wave;
    voice.startHz = hz;
    voice.endHz = hz;
    voice.durationSeconds = seconds;
    voice.attackSeconds = 0.02f;
    voice.releaseSeconds = seconds * 0.5f;
    voice.decaySeconds = decaySeconds;
    voice.volume = volume;
    return voice;
}

}  // namespace

std::vector<SynthNote> BackgroundMusic::Score() {
    constexpr float kBar = kBeatSeconds * kBeatsPerBar;
    constexpr float kEighth = kBeatSeconds / 2;
    std::vector<SynthNote> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<size_t>(bar)];
        const float barStart = kBar * static_cast<float>(bar);
        // The bass on beats one and three, ringing into the next.
        for (int beat : {0, 2}) {
            // Each bass note lasts 2.2 beats but the next comes after 2, so they overlap by 0.2 of
            // a beat.
            notes.push_back({barStart + kBeatSeconds * static_cast<float>(beat),
                             Note(Wave::Sine, chord.bass, kBeatSeconds * 2.2f, 0.11f, 0.9f)});
        }
        for (size_t step = 0; step < kArpeggio.size(); ++step) {
            // For the C chord the walk gives C4, E4, G4, C5, G4, E4, G4, E4. Each tone lasts 2.5
            // eighths, so up to three sound together.
            const float hz = chord.tones[static_cast<size_t>(kArpeggio[step])];
            notes.push_back({barStart + kEighth * static_cast<float>(step),
                             Note(Wave::Sine, hz, kEighth * 2.5f, 0.05f, 0.35f)});
        }
    }
    // The melody keeps its own clock across the bars. Its beats add up to 16, four for each of the
    // four bars, and a changed note length must keep that sum or the tune drifts from the chords.
    float at = 0;
    for (const MelodyNote& note : kMelody) {
        const float seconds = kBeatSeconds * note.beats;
        // The extra 0.3 s lets a note ring into the next one; `at` advances by the written length
        // only, so the rhythm is unaffected.
        notes.push_back({at, Note(Wave::Triangle, note.hz, seconds + 0.3f, 0.09f, 0.8f)});
        at += seconds;
    }
    return notes;
}

namespace {

BackgroundMusic::Bytes Render() {
    const std::vector<SynthNote> notes = BackgroundMusic::Score();
    const int rate = BackgroundMusic::kSampleRate;
    // The same rate goes to the mixer and the WAV header; if they differed, pitch and tempo would
    // shift.
    return std::make_shared<const std::vector<uint8_t>>(
        SoundSynth::Wav(SoundSynth::RenderLoop(notes, BackgroundMusic::kLoopSeconds, rate), rate));
}

std::mutex& JobMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty until the first Prepare(); a process that exits while it runs waits for it.
std::shared_future<BackgroundMusic::Bytes>& Job() {
    static std::shared_future<BackgroundMusic::Bytes> job;
    return job;
}

}  // namespace

void BackgroundMusic::Prepare() {
    std::lock_guard lock(JobMutex());
    // The future stays valid once set, so later calls, from any thread, find the first job and
    // start no second render.
    if (!Job().valid())
        Job() = std::async(std::launch::async, Render).share();
}

BackgroundMusic::Bytes BackgroundMusic::IfMade() {
    std::shared_future<Bytes> job;
    {
        std::lock_guard lock(JobMutex());
        // Copying the handle under the lock lets the waiting and reading happen outside it.
        job = Job();
    }
    // A zero wait only asks for the state, so a caller polling every frame is not held up.
    if (!job.valid() || job.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    return job.get();
}

BackgroundMusic::Bytes BackgroundMusic::TryWav() {
    Prepare();
    return IfMade();
}

BackgroundMusic::Bytes BackgroundMusic::Wav() {
    Prepare();
    std::shared_future<Bytes> job;
    {
        std::lock_guard lock(JobMutex());
        job = Job();
    }
    // Blocks until the render is done. The lock is already released, so other threads can still
    // poll with IfMade.
    return job.get();
}

}  // namespace Number
