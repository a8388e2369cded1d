/*
 * Checks sound from synthesis to playback. The synth tests render samples and compare them with
 * values worked out from rate, duration and envelope. The SDL device tests feed such WAV data, and
 * broken data, to a device on SDL's dummy driver, and the null device tests check the same calls
 * where nothing can be heard. The driver variable is set while globals are initialised, before a
 * test opens a device. LogCapture lets the tests check that failures are reported as well as
 * returned.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Debug.h"
#include "Engine/Platform/NullAudioDevice.h"
#include "Engine/Platform/SdlAudioDevice.h"
#include "Engine/Platform/SoundSynth.h"

namespace engine {
namespace {

// The tests mean the dummy output (silent, always there) unless the caller chose a driver.
const bool kDummyAudioByDefault = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// Builds the value from little-endian bytes, lowest first, for sizes up to 4. The bytes 44 AC 00
// 00 in hex give 68 + 172 * 256 = 44100.
uint32_t ReadLe(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Counts sign changes between neighbours in [begin, end), which is about two per cycle of a tone.
// Zero counts as non-negative, so a step from 0 to a positive sample is not a crossing.
int ZeroCrossings(const std::vector<int16_t>& samples, size_t begin, size_t end) {
    int crossings = 0;
    for (size_t i = begin + 1; i < end; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings;
}

// Reads the header fields at their fixed offsets first, then has SDL parse the same bytes, so a
// mistake shared by the writer and these offsets would still show.
TEST(SoundSynthTest, WavIsAValidPcmFileThatSdlReads) {
    SynthVoice voice;
    voice.durationSeconds = 0.1f;
    auto wav = SoundSynth::Wav(voice);
    // 0.1 s at 44100 Hz is 4410 samples of 2 bytes, after a 44-byte header.
    ASSERT_EQ(wav.size(), 44u + 4410 * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself: 8864 - 8 = 8856.
    EXPECT_EQ(ReadLe(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(ReadLe(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(ReadLe(wav, 24, 4), 44100u);  // sample rate
    EXPECT_EQ(ReadLe(wav, 34, 2), 16u);     // bits
    EXPECT_EQ(ReadLe(wav, 40, 4), 4410u * 2);

    SDL_AudioSpec audioFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the RWops, even on failure. The RWops reads wav in place, so
    // wav must stay alive during the call, while the decoded buffer belongs to SDL and goes back
    // through SDL_FreeWAV().
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1,
                             &audioFormat, &buffer, &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(audioFormat.freq, 44100);
    EXPECT_EQ(audioFormat.channels, 1);
    EXPECT_EQ(audioFormat.format, AUDIO_S16LSB);
    EXPECT_EQ(length, 4410u * 2);
    SDL_FreeWAV(buffer);
}

TEST(SoundSynthTest, EnvelopeAndVolumeShapeTheTone) {
    SynthVoice voice;
    voice.durationSeconds = 0.2f;
    voice.volume = 0.5f;
    voice.attackSeconds = 0.01f;
    voice.releaseSeconds = 0.05f;
    auto samples = SoundSynth::Render(voice);
    ASSERT_EQ(samples.size(), 8820u);
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Half of full scale is 16383.5, so 16384 allows for rounding. The lower bound shows that the
    // tone does reach its volume between attack and release.
    EXPECT_LE(peak, 16384);
    EXPECT_GT(peak, 15000);
    EXPECT_EQ(samples.front(), 0);             // attack starts from silence
    EXPECT_LT(std::abs(samples.back()), 200);  // release ends near silence
    int earlyPeak = 0;                         // within the first 2 ms of a 10 ms attack
    // 88 samples at 44100 Hz are 2 ms, a fifth of the attack, where a linear ramp has reached at
    // most 0.2 of the peak. The bound of a third leaves some room.
    for (size_t i = 0; i < 88; ++i)
        earlyPeak = std::max(earlyPeak, std::abs(static_cast<int>(samples[i])));
    EXPECT_LT(earlyPeak, peak / 3);
}

TEST(SoundSynthTest, ChirpRisesAndNoiseFollowsItsSeed) {
    SynthVoice chirp;
    chirp.startHz = 200;
    chirp.endHz = 3200;
    chirp.durationSeconds = 0.5f;
    auto samples = SoundSynth::Render(chirp);
    // Half a second is 22050 samples, so a tenth is 2205 samples or 50 ms.
    size_t tenth = samples.size() / 10;
    // The end frequency is 16 times the start. Averaging over a tenth of the sweep narrows that
    // ratio, so the test asks for a factor of just 4.
    EXPECT_GT(ZeroCrossings(samples, samples.size() - tenth, samples.size()),
              4 * ZeroCrossings(samples, 0, tenth));

    SynthVoice noise;
    noise.wave = SynthVoice::Wave::Noise;
    noise.noiseSeed = 7;
    auto a = SoundSynth::Render(noise);
    // Rendering twice from one seed must match sample for sample, so no random state may carry
    // over between calls.
    EXPECT_EQ(a, SoundSynth::Render(noise));
    noise.noiseSeed = 8;
    EXPECT_NE(a, SoundSynth::Render(noise));
}

// Zero, negative and NaN durations must yield an empty buffer. NaN needs its own case because
// every ordered comparison with it is false, so a plain "<= 0" check would let it through.
TEST(SoundSynthTest, BadVoicesGiveSilenceNotGarbage) {
    SynthVoice voice;
    voice.durationSeconds = 0;
    EXPECT_TRUE(SoundSynth::Render(voice).empty());
    voice.durationSeconds = -1;
    EXPECT_TRUE(SoundSynth::Render(voice).empty());
    voice.durationSeconds = std::nanf("");
    EXPECT_TRUE(SoundSynth::Render(voice).empty());
    voice.durationSeconds = 0.01f;
    voice.startHz = -50;  // clamped into the audible range
    voice.volume = 7;     // clamped to full scale
    // Negative full scale is -32767 here, so the one int16_t value that fails is -32768.
    for (int16_t s : SoundSynth::Render(voice))
        ASSERT_GE(s, -32767);
}

TEST(SoundSynthTest, MixIntoGrowsAndClips) {
    std::vector<int16_t> mix = {30000, 1};
    const std::vector<int16_t> layer = {10000, 2, 3};
    // Offset 1 adds 10000 to the existing 1, giving 10001, and the remaining 2 and 3 lengthen the
    // mix from two samples to four.
    SoundSynth::MixInto(mix, layer, 1);
    EXPECT_EQ(mix, (std::vector<int16_t>{30000, 10001, 2, 3}));
    // Without an offset the layer starts at sample 0, where 30000 + 10000 = 40000 exceeds the
    // range and must stop at 32767.
    SoundSynth::MixInto(mix, std::vector<int16_t>{10000});
    EXPECT_EQ(mix[0], 32767);
}

// Compares peaks at the top of the attack and one and two decay times later, expecting ratios of
// about 0.37 and 0.14. The windows end well before the release in the tone's last 0.05 s, so the
// decay alone sets the level.
TEST(SoundSynthTest, DecayFadesAStruckNoteAfterItsAttack) {
    SynthVoice voice;
    voice.durationSeconds = 1;
    voice.attackSeconds = 0.01f;
    voice.releaseSeconds = 0.05f;
    voice.decaySeconds = 0.2f;
    const auto samples = SoundSynth::Render(voice);
    auto peakAround = [&](double seconds) {
        const size_t at = static_cast<size_t>(seconds * SoundSynth::kSampleRate);
        int peak = 0;
        for (size_t i = at; i < at + 441; ++i)  // 10 ms: several cycles of 440 Hz
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        return peak;
    };
    // e^-1 per 0.2 s after the attack's top.
    EXPECT_NEAR(peakAround(0.21) / static_cast<double>(peakAround(0.01)), std::exp(-1.0), 0.05);
    EXPECT_NEAR(peakAround(0.41) / static_cast<double>(peakAround(0.01)), std::exp(-2.0), 0.05);
}

// The note starts at sample 900 of 1000 and is 300 samples long. Its sample 99 lands on 999,
// sample 100 wraps to 0 and the last one lands on 199, so 200 to 899 must stay silent.
TEST(SoundSynthTest, LoopCarriesNotesPastTheEndOnToTheStart) {
    constexpr int kRate = 1000;  // small numbers: sample i is i ms
    SynthNote late;
    late.startSeconds = 0.9f;  // 0.3 s long: its last 0.2 s wrap around
    late.voice.durationSeconds = 0.3f;
    late.voice.startHz = late.voice.endHz = 50;
    late.voice.attackSeconds = 0;
    late.voice.releaseSeconds = 0;
    const SynthNote notes[] = {late};
    const auto loop = SoundSynth::RenderLoop(notes, 1.0f, kRate);
    ASSERT_EQ(loop.size(), 1000u);
    const auto alone = SoundSynth::Render(late.voice, kRate);
    for (size_t i = 0; i < alone.size(); ++i)
        ASSERT_EQ(loop[(900 + i) % 1000], alone[i]) << i;
    for (size_t i = 200; i < 900; ++i)
        ASSERT_EQ(loop[i], 0) << i;

    // Overlapping notes clip at full scale instead of wrapping to the other sign.
    SynthNote loud = late;
    loud.startSeconds = 0;
    loud.voice.wave = SynthVoice::Wave::Square;
    loud.voice.volume = 1;
    const SynthNote stacked[] = {loud, loud};
    // Two full-scale square waves add up to about 65534, which would wrap to -2 in 16 bits and
    // fail this check. Zero is allowed for the silence after the notes end.
    for (int16_t sample : SoundSynth::RenderLoop(stacked, 1.0f, kRate))
        ASSERT_TRUE(sample == 0 || std::abs(static_cast<int>(sample)) >= 32767);

    EXPECT_TRUE(SoundSynth::RenderLoop(notes, 0.0f).empty());
    EXPECT_TRUE(SoundSynth::RenderLoop(notes, std::nanf("")).empty());
    SynthNote lost = late;
    // A NaN start has no position in the loop, so the note must be dropped without disturbing the
    // other samples.
    lost.startSeconds = std::nanf("");
    const SynthNote bad[] = {lost};
    for (int16_t sample : SoundSynth::RenderLoop(bad, 1.0f, kRate))
        ASSERT_EQ(sample, 0);
}

// The process id in the name keeps test processes that run at the same time apart. The temporary
// stream closes at the end of its statement, so the file is complete before the path is returned.
// The caller deletes it.
std::string TempWav(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("audio_" + std::to_string(::getpid()) + "_" + name))
                           .string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Two seconds is long enough for the tone to be still sounding when a test asks IsPlaying() right
// after starting it.
SynthVoice LongTone() {
    SynthVoice voice;
    voice.durationSeconds = 2;
    voice.volume = 0.1f;
    return voice;
}

// Walks one device through sound effects, a music file and music from memory. The steps build on
// each other: the pause checks need a track already playing, and each music section ends with
// StopMusic().
TEST(SdlAudioDeviceTest, PlaysSoundsAndMusicOnTheDummyOutput) {
    SdlAudioDevice audio;
    if (!audio.available())
        GTEST_SKIP() << "no audio output here (the tests set SDL_AUDIODRIVER=dummy)";
    auto wav = SoundSynth::Wav(LongTone());
    SoundId tone = audio.LoadSoundFromMemory(wav, "tone");
    ASSERT_NE(tone, 0);
    int channel = audio.Play(tone, 0.5f);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio.IsPlaying(channel));
    audio.Stop(channel);
    EXPECT_FALSE(audio.IsPlaying(channel));

    // Naming channel 3 must return that channel, and looping keeps it busy through the pause and
    // resume below.
    int looped = audio.Play(tone, 1, true, 3);
    EXPECT_EQ(looped, 3);
    audio.SetPaused(true);
    audio.SetPaused(false);
    EXPECT_TRUE(audio.IsPlaying(3));
    audio.UnloadSound(tone);
    EXPECT_FALSE(audio.IsPlaying(3));  // unloading stops what plays it
    EXPECT_EQ(audio.Play(tone), -1);

    const std::string path = TempWav("music.wav", wav);
    EXPECT_NE(audio.LoadSound(path), 0);
    ASSERT_TRUE(audio.PlayMusic(path, 0.3f));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PauseMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.SetPaused(true);
    audio.SetPaused(false);
    EXPECT_FALSE(audio.IsMusicPlaying());  // the player's pause outlasts a background pause
    audio.ResumeMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.PlayMusic(path, 0.5f));  // same track: keeps playing
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    // Deleted after the music has stopped, as a track may still be read from its file while it
    // plays.
    std::remove(path.c_str());

    // A track from memory streams from the device's own copy.
    {
        // A separate copy, so it can be overwritten and then destroyed while the track plays on
        // and wav stays intact for the later call.
        auto bytes = wav;
        ASSERT_TRUE(audio.PlayMusicFromMemory(bytes, "loop", 0.2f));
        std::fill(bytes.begin(), bytes.end(), 0);
    }
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PauseMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    // Asking for the held track again succeeds but must not lift the pause, which takes
    // ResumeMusic().
    EXPECT_TRUE(audio.PlayMusicFromMemory(wav, "loop", 0.2f));  // same track: still held
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.ResumeMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

// Each bad input must give a zero id or false and also log an error that names the source. The
// cases cover wrong content, a cut-off file, empty data and missing paths, for sounds and for
// music.
TEST(SdlAudioDeviceTest, BadSoundsAreReported) {
    // The flag is true when setenv() succeeded, which includes the case where a driver was already
    // set and left alone.
    ASSERT_TRUE(kDummyAudioByDefault);
    SdlAudioDevice audio;
    LogCapture log;
    const uint8_t garbage[] = {'N', 'O', 'P', 'E', 1, 2, 3};
    EXPECT_EQ(audio.LoadSoundFromMemory(garbage, "garbage.wav"), 0);
    if (audio.available()) {  // a broken file with a good header gets past the silent check
        const uint8_t truncated[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 1, 2};
        EXPECT_EQ(audio.LoadSoundFromMemory(truncated, "truncated.wav"), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "truncated.wav"));
    }
    EXPECT_EQ(audio.LoadSoundFromMemory({}, "empty.wav"), 0);
    EXPECT_EQ(audio.LoadSound("/nonexistent/boom.wav"), 0);
    EXPECT_FALSE(audio.PlayMusic("/nonexistent/theme.ogg"));
    EXPECT_FALSE(audio.PlayMusicFromMemory(garbage, "garbage.ogg"));
    EXPECT_FALSE(audio.PlayMusicFromMemory({}, "nothing.ogg"));
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "garbage.ogg"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing.ogg"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "garbage.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "theme.ogg"));
}

TEST(SdlAudioDeviceTest, WithoutAnOutputItFallsSilentAndSaysSoOnce) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv() may become invalid once setenv() changes the
    // variable. After that, old serves just to tell set from unset.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Created before the device and read after its destruction, so reports from the whole lifetime
    // are counted.
    LogCapture log;
    {
        SdlAudioDevice audio;
        EXPECT_FALSE(audio.available());
        auto wav = SoundSynth::Wav(LongTone());
        SoundId tone = audio.LoadSoundFromMemory(wav, "tone");
        EXPECT_NE(tone, 0);  // accepted, so game code runs the same
        EXPECT_EQ(audio.Play(tone), -1);
        EXPECT_FALSE(audio.IsPlaying(0));
        const uint8_t garbage[] = {1, 2, 3};
        EXPECT_EQ(audio.LoadSoundFromMemory(garbage, "garbage"), 0);
        audio.SetPaused(true);
        audio.StopAll();
        EXPECT_TRUE(audio.PlayMusicFromMemory(wav, "loop"));  // accepted, silent
        audio.PauseMusic();
        audio.ResumeMusic();
        audio.StopMusic();
        EXPECT_FALSE(audio.IsMusicPlaying());
    }
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    int reports = 0;
    // Each matching line adds 1. Opening, loading, playing and pausing on the silent device must
    // together produce a single report.
    for (const auto& line : log.Lines())
        reports += line.text.find("No audio output") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// Valid files are accepted with a non-zero id although Play() finds no channel. Once the file is
// deleted the same path must fail, so an earlier successful load may not hide a missing file.
TEST(NullAudioDeviceTest, ChecksFilesButPlaysNothing) {
    auto audio = AudioDevice::Create(false);
    EXPECT_FALSE(audio->available());
    const std::string path = TempWav("null.wav", SoundSynth::Wav(SynthVoice{}));
    LogCapture log;
    SoundId sound = audio->LoadSound(path);
    EXPECT_NE(sound, 0);
    EXPECT_EQ(audio->Play(sound), -1);
    EXPECT_TRUE(audio->PlayMusic(path));
    std::remove(path.c_str());
    EXPECT_EQ(audio->LoadSound(path), 0);
    EXPECT_FALSE(audio->PlayMusic(path));
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
}

// musicStarts() tells a restart from a repeated request: "theme" twice counts 1 and changes the
// volume without lifting the pause, then "other" makes it 2.
TEST(NullAudioDeviceTest, KeepsTheMusicTracksStateWithoutPlayingIt) {
    NullAudioDevice audio;
    const auto wav = SoundSynth::Wav(SynthVoice{});
    audio.PauseMusic();  // nothing to hold
    EXPECT_FALSE(audio.musicPaused());
    ASSERT_TRUE(audio.PlayMusicFromMemory(wav, "theme", 0.4f));
    EXPECT_EQ(audio.musicTrack(), "theme");
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
    EXPECT_FALSE(audio.IsMusicPlaying());  // nothing is heard
    audio.PauseMusic();
    EXPECT_TRUE(audio.musicPaused());
    EXPECT_TRUE(audio.PlayMusicFromMemory(wav, "theme", 0.6f));  // same track: volume only
    EXPECT_TRUE(audio.musicPaused());
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.6f);
    EXPECT_EQ(audio.musicStarts(), 1);
    audio.ResumeMusic();
    EXPECT_FALSE(audio.musicPaused());
    EXPECT_TRUE(audio.PlayMusicFromMemory(wav, "other"));
    EXPECT_EQ(audio.musicStarts(), 2);
    audio.StopMusic();
    EXPECT_EQ(audio.musicTrack(), "");

    LogCapture log;
    const uint8_t garbage[] = {'N', 'O', 'P', 'E'};
    // Rejected data must not become the current track, so the name stays empty as StopMusic() left
    // it.
    EXPECT_FALSE(audio.PlayMusicFromMemory(garbage, "garbage"));
    EXPECT_EQ(audio.musicTrack(), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "garbage"));
}

}  // namespace
}  // namespace engine
