// The silent AudioDevice: checks its input like the real one (so bad files are still
// reported) and plays nothing.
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
    void StopMusic() override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}
    void SetMusicVolume(float) override {}
    bool IsMusicPlaying() override { return false; }
    void SetPaused(bool) override {}

    size_t loadedSounds() const { return sounds_.size(); }

  private:
    SoundId Remember(const std::string& name);
    SoundId nextId_ = 1;
    std::map<SoundId, std::string> sounds_;
};

}  // namespace engine
