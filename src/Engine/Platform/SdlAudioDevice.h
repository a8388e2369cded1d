// AudioDevice on SDL_mixer. The output opens on first use, not at start-up; if it cannot
// open, the device logs that once and behaves as the silent NullAudioDevice from then on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Engine/Platform/NullAudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;  // SDL_mixer's Mix_Music

namespace engine {

class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int kChannels = 16;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool available() override { return EnsureOpen(); }
    SoundId LoadSound(const std::string& path) override;
    SoundId LoadSoundFromMemory(std::span<const uint8_t> bytes, const std::string& name) override;
    void UnloadSound(SoundId sound) override;
    int Play(SoundId sound, float volume = 1, bool loop = false, int channel = -1) override;
    void Stop(int channel) override;
    void StopAll() override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) override;
    bool PlayMusic(const std::string& path, float volume = 1) override;
    bool PlayMusicFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                             float volume = 1) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() override;
    void SetPaused(bool paused) override;

  private:
    enum class State { Untried, Open, Silent };
    bool EnsureOpen();
    SoundId Keep(Mix_Chunk* chunk, const std::string& name);
    // Makes `music` (loaded from `path`, or from `bytes` kept alive with it) the track.
    bool StartMusic(_Mix_Music* music, const std::string& path, std::vector<uint8_t> bytes,
                    float volume);

    State state_ = State::Untried;
    NullAudioDevice silent_;
    SoundId nextId_ = 1;
    std::map<SoundId, Mix_Chunk*> chunks_;
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::vector<uint8_t> musicBytes_;  // what a track from memory streams from
    bool musicPausedByUser_ = false;
    bool paused_ = false;
};

}  // namespace engine
