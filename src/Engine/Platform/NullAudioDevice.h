// The silent AudioDevice: checks its input like the real one (so bad files are still
// reported) and plays nothing. It keeps the state the music track would be in (which
// track, paused, volume) so callers can be checked without a sound card; IsMusicPlaying
// stays false, as nothing is heard.
#pragma once

#include <map>

#include "Engine/Platform/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
  public:
    bool available() override { return false; }
    SoundId LoadSound(const std::string& path) override;
    SoundId LoadSoundFromMemory(std::span<const uint8_t> bytes, const std::string& name) override;
    void UnloadSound(SoundId sound) override { sounds_.erase(sound); }
    int Play(SoundId, float = 1, bool = false, int = -1) override { return -1; }
    void Stop(int) override {}
    void StopAll() override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) override { return false; }
    bool PlayMusic(const std::string& path, float volume = 1) override;
    bool PlayMusicFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                             float volume = 1) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    bool IsMusicPlaying() override { return false; }
    void SetPaused(bool) override {}

    size_t loadedSounds() const { return sounds_.size(); }
    // The track a real device would play now (empty: none), and its state.
    const std::string& musicTrack() const { return musicTrack_; }
    bool musicPaused() const { return musicPaused_; }
    float musicVolume() const { return musicVolume_; }
    // Tracks started so far (a repeat of the playing track does not count).
    int musicStarts() const { return musicStarts_; }

  private:
    SoundId Remember(const std::string& name);
    void StartMusic(const std::string& name, float volume);
    std::string musicTrack_;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    int musicStarts_ = 0;
    SoundId nextId_ = 1;
    std::map<SoundId, std::string> sounds_;
};

}  // namespace engine
