// The puzzle's sound effects, music and vibration, and the three player switches. The
// switches live in PlayerPrefs inverted (0 = on, the default for a new install):
// "sound__is_on_key", "music__is_on_key", "shake__is_on_key".
//
// The clips are made in code (SoundSynth) for the audio device the app hands over
// (SetDevice), each effect when first played; without a device every call still keeps the switches
// and simply plays nothing. Music goes to the device's looping music track and is never started
// here on its own: the scene asks for it (PlayMusic). Asked for while the music switch
// is off, it starts when the switch is turned on; switching off pauses it, switching on
// resumes it where it was. Vibration goes to `vibrate` (the platform's vibrator), and requests
// closer together than kMinVibrateIntervalSeconds of real time are dropped, as the phone's
// vibrator bridge does.
//
//   AudioManager* audio = AudioManager::Instance();
//   audio->SetDevice(&device);              // effects are made as they are first played
//   audio->PlayOneSound(audio->merge, 1);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Frameworks/KozuGames/Singleton/SimplenessMonoSingle.h"
#include "Number/GameConfigs/AudioConfig.h"
#include "Number/Manager/SoundClip.h"

namespace Number {

class AudioManager : public SimplenessMonoSingle<AudioManager> {
  public:
    // A sound player: muted players play nothing. The music one loops one clip on the
    // device's music track (`clip`: the one started, null when none is); it is held
    // while muted or paused.
    struct AudioSource {
        bool mute = false;
        bool loop = false;
        const SoundClip* clip = nullptr;
        int channel = -1;  // the effect player's last channel
        bool paused = false;
    };

    // The music track's level: background music stays under the effects.
    static constexpr float kMusicVolume = 0.5f;
    // Music and effects under a full-screen video ad, as a share of their level.
    static constexpr float kDuckLevel = 0.2f;

    AudioSource musicSource;
    AudioSource soundSource;

    SoundClip bgMusic;       // the scene's music loop (BackgroundMusic), streamed
    SoundClip button;        // window buttons, login buttons
    SoundClip click;         // not played by the game
    SoundClip buttonDown;    // a press-feedback button or a tile pressed
    SoundClip buttonUp;      // ... released
    SoundClip countDown;     // the revive window opens
    SoundClip merge;         // a merge starts
    SoundClip random;        // the board is shuffled
    SoundClip change;        // replace prop, raise of small numbers
    SoundClip popOne;        // the hammer hits
    SoundClip mergeLevelUp;  // the new-number or level-up window opens
    SoundClip failed;        // the game-over window opens

    // Millisecond vibrations; empty: logged only.
    std::function<void(int milliseconds)> vibrate;
    static constexpr double kMinVibrateIntervalSeconds = 0.05;

    // Loads the code-made clips into `device` (null: no sound at all). The device must
    // outlive this manager or be replaced before it goes.
    void SetDevice(engine::AudioDevice* device);
    engine::AudioDevice* device() const { return device_; }

    // Seeds the switches from `config` when GameStatusConfig.isPlaying, then mutes the
    // players whose switch is off.
    void Init(const AudioConfig& config);

    bool IsSoundOn() const;
    bool IsMusicOn() const;
    bool IsShakeOn() const;

    void PlayOneSound(const SoundClip& clip, float volumeScale = 1);
    // Loops a clip with a stream on the music track when the music switch is on
    // (volumeUpTime has no effect); with the switch off, or its stream still being
    // made, the clip waits and starts as soon as both are there.
    void PlayMusic(const SoundClip& clip, float volumeUpTime = 0);
    // Hold and continue the music track (a no-op with no music started).
    void PauseMusic();
    void ResumeMusic();
    // Ends the music, and forgets a clip waiting for the switch (volumeDownTime has no
    // effect).
    void StopMusic(float volumeDownTime = 0);
    // The clip waiting for the music switch or for its stream, if any.
    const SoundClip* pendingMusic() const { return _pendingMusic; }
    void SetVibrator(int count);

    // Flip a switch, store it and return the new state.
    bool ToggleSound();
    bool ToggleMusic();
    bool ToggleShake();

    // Sounds played since start (names), for tests and the automation log.
    const std::vector<std::string>& played() const { return played_; }

    // Takes music streams that were still being made once they are there, and ducks the
    // audio while the ads say a full-screen video plays.
    void Update() override;
    // Music and effects down to kDuckLevel (or back up).
    void SetDucked(bool ducked);
    bool ducked() const { return ducked_; }
    // The music track's level now.
    float MusicVolume() const;
    void OnDestroy() override;
    // The app went to the background (or came back): every player is held meanwhile.
    void OnApplicationPause(bool paused) override;

  private:
    void LoadClips();
    void UnloadClips();
    // Holds or continues the music track after a switch, pause or resume; starts a
    // waiting clip once the switch is on.
    void ApplyMusicState();
    void TakeStreams();
    // Starts making the music in the frame after the first one (for a device heard).
    void StartMusicRender();
    // The device's id of an effect, made and loaded on its first play; 0 when it has none.
    engine::SoundId EffectId(const SoundClip& clip);
    std::vector<SoundClip*> AllClips();

    engine::AudioDevice* device_ = nullptr;
    const SoundClip* _pendingMusic = nullptr;
    std::vector<std::string> played_;
    double lastVibrateSeconds_ = -1;
    // Updates left before the music render starts; negative: not to be made here.
    int updatesBeforeMusic_ = -1;
    bool ducked_ = false;
};

}  // namespace Number
