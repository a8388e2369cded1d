// The platform music player facade. This platform has no separate music player (music
// goes through the game's own audio), so every call does nothing.
#pragma once

#include <string_view>

class PTMusicPlayer {
  public:
    PTMusicPlayer() = delete;

    static void ChangeMusicPath(std::string_view path);
    static void PlayAudio(float volume = 1);
    static void StopAudio();
    static void PauseAudio();
    static void ResumeAudio();
    static void SetVolume(float volume);
};
