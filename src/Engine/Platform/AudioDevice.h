// Sound effects on mixer channels and one looping music track. Without an audio output
// (CI, a headless run, a machine without sound) the device stays silent but accepts the
// same calls, so the game never has to care.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

using SoundId = int;  // 0 is "no sound"

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // SDL_mixer when `enabled` (opened on first use; silent if no output opens), else silent.
    static std::unique_ptr<AudioDevice> Create(bool enabled);

    // False when nothing can be heard (no output device, or audio turned off).
    virtual bool available() = 0;

    // A WAV or OGG file; 0 (with an error logged) if it is missing or not a sound.
    virtual SoundId LoadSound(const std::string& path) = 0;
    // Sound file bytes (e.g. SoundSynth's WAV); `name` is for messages.
    virtual SoundId LoadSoundFromMemory(std::span<const uint8_t> bytes,
                                        const std::string& name) = 0;
    virtual void UnloadSound(SoundId sound) = 0;

    // Plays on a free channel (or on `channel` when >= 0, cutting what it played), at
    // `volume` 0..1, looping until stopped if `loop`. Returns the channel, -1 if silent.
    virtual int Play(SoundId sound, float volume = 1, bool loop = false, int channel = -1) = 0;
    virtual void Stop(int channel) = 0;  // a negative channel is ignored
    virtual void StopAll() = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) = 0;

    // One looping track, streamed; playing the track that already plays only changes its
    // volume. A file ...
    virtual bool PlayMusic(const std::string& path, float volume = 1) = 0;
    // ... or sound file bytes (WAV/OGG, e.g. a SoundSynth loop), copied by the device;
    // `name` tells tracks apart and is used in messages.
    virtual bool PlayMusicFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                     float volume = 1) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() = 0;

    // Holds every channel and the music while the app is in the background.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
