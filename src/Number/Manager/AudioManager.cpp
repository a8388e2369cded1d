/*
 * Turns play requests into calls on the audio device, gated by three switches that are read back
 * from PlayerPrefs. SetDevice drops everything tied to the old device and gives each effect a
 * recipe, which EffectId renders and loads on the first play. Music takes another path: Update
 * starts a background render, polls for its bytes, and hands them to a clip that may already be
 * waiting in _pendingMusic. Mute, pause and a late stream all meet in ApplyMusicState, which
 * decides whether the track starts, holds or continues. Without a device the switches still change
 * but nothing sounds.
 */
#include "Number/Manager/AudioManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/SoundSynth.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Frameworks/KozuGames/ad/AdScreenState.h"
#include "Number/GameConfigs/SavedKeys.h"
#include "Number/Manager/BackgroundMusic.h"
#include "Number/Manager/GameDataManager.h"

namespace Number {

using engine::PlayerPrefs;
using engine::SoundSynth;
using engine::SynthVoice;
using Wave = engine::SynthVoice::Wave;

namespace {

bool KeyOn(const char* key) {
    return PlayerPrefs::GetInt(key, 0) == 0;
}

// Stores the inverted flag and returns the new state.
bool Store(const char* key, bool on) {
    PlayerPrefs::SetInt(key, on ? 0 : 1);
    return on;
}

// The release takes 40% of the length, so a 0.08 s button sound has a release of 0.032 s.
SynthVoice Voice(Wave wave, float startHz, float endHz, float seconds, float volume = 0.5f) {
    SynthVoice voice;
    voice.wave = wave;
    voice.startHz = startHz;
    voice.endHz = endHz;
    voice.durationSeconds = seconds;
    voice.releaseSeconds = seconds * 0.4f;
    voice.volume = volume;
    return voice;
}

// Notes one after the other, each `stepSeconds` later than the previous.
std::vector<uint8_t> Arpeggio(std::initializer_list<float> notesHz, float stepSeconds,
                              float noteSeconds, Wave wave = Wave::Triangle) {
    std::vector<int16_t> mix;
    size_t offset = 0;
    for (float hz : notesHz) {
        SoundSynth::MixInto(mix, SoundSynth::Render(Voice(wave, hz, hz, noteSeconds, 0.4f)),
                            offset);
        // The offset counts samples. With a step of 0.09 s and notes of 0.16 s, the second note
        // starts 0.09 s in and overlaps the first by 0.07 s.
        offset += static_cast<size_t>(stepSeconds * SoundSynth::kSampleRate);
    }
    return SoundSynth::Wav(mix);
}

}  // namespace

// Loading, unloading, stream polling and EffectId all walk this list, so a clip left out of it
// would never be rendered, filled or released.
std::vector<SoundClip*> AudioManager::AllClips() {
    return {&bgMusic, &button, &click,  &buttonDown, &buttonUp,     &countDown,
            &merge,   &random, &change, &popOne,     &mergeLevelUp, &failed};
}

void AudioManager::SetDevice(engine::AudioDevice* device) {
    // Unloading must come first, while device_ still points at the device that owns the loaded ids
    // and the running music.
    UnloadClips();
    device_ = device;
    LoadClips();
}

void AudioManager::LoadClips() {
    using Make = std::vector<uint8_t> (*)();
    // Captureless lambdas convert to plain function pointers, so setting up a clip costs nothing
    // until its sound is rendered. The order must match kNames below, which is read by position.
    const std::pair<SoundClip*, Make> clips[] = {
        {&button, [] { return SoundSynth::Wav(Voice(Wave::Sine, 880, 660, 0.08f)); }},
        {&click, [] { return SoundSynth::Wav(Voice(Wave::Square, 1200, 1200, 0.03f, 0.25f)); }},
        {&buttonDown, [] { return SoundSynth::Wav(Voice(Wave::Sine, 520, 440, 0.05f, 0.35f)); }},
        {&buttonUp, [] { return SoundSynth::Wav(Voice(Wave::Sine, 660, 780, 0.05f, 0.35f)); }},
        {&countDown, [] { return SoundSynth::Wav(Voice(Wave::Square, 440, 440, 0.12f, 0.3f)); }},
        {&merge, [] { return SoundSynth::Wav(Voice(Wave::Triangle, 392, 784, 0.18f)); }},
        {&random, [] { return SoundSynth::Wav(Voice(Wave::Noise, 1000, 1000, 0.25f, 0.3f)); }},
        {&change, [] { return SoundSynth::Wav(Voice(Wave::Saw, 300, 900, 0.22f, 0.3f)); }},
        {&popOne, [] { return SoundSynth::Wav(Voice(Wave::Noise, 200, 200, 0.12f, 0.6f)); }},
        {&mergeLevelUp,
         [] {
             return Arpeggio({523.25f, 659.25f, 783.99f, 1046.5f}, 0.09f, 0.16f);
         }},
        {&failed,
         [] {
             return Arpeggio({392.0f, 349.23f, 311.13f, 261.63f}, 0.16f, 0.22f, Wave::Sine);
         }},
    };
    static constexpr const char* kNames[] = {"button",    "click",        "buttonDown", "buttonUp",
                                             "countDown", "merge",        "random",     "change",
                                             "popOne",    "mergeLevelUp", "failed"};
    int index = 0;
    for (const auto& [clip, make] : clips) {
        clip->name = kNames[index++];
        clip->audioClip = 0;
        // With no device the recipe stays null, so EffectId returns 0 and PlayOneSound stops
        // there.
        clip->effectSource = device_ ? make : nullptr;
    }
    // Streamed by the device's music track rather than held as an effect; made in the
    // background once the first frame is out, so it comes a few frames after the scene
    // asks for it. A device nobody hears (audio off, no output) never has it made.
    bgMusic.name = "bgMusic";
    updatesBeforeMusic_ = -1;
    if (device_) {
        bgMusic.streamSource = [] { return BackgroundMusic::IfMade(); };
        updatesBeforeMusic_ = 1;
        // Bytes rendered earlier in this process are picked up at once, without waiting for the
        // next Update.
        TakeStreams();
    }
}

void AudioManager::StartMusicRender() {
    if (updatesBeforeMusic_ < 0)
        return;
    // Asking whether the device is heard opens it: not before the first frame is out.
    if (updatesBeforeMusic_-- == 0 && device_ && device_->available())
        BackgroundMusic::Prepare();
}

engine::SoundId AudioManager::EffectId(const SoundClip& clip) {
    if (clip.audioClip || !clip.effectSource || !device_)
        return clip.audioClip;
    // The caller's clip is const, so the manager's own writable member is found by address. A clip
    // that is not one of the members keeps the id it came with.
    for (SoundClip* own : AllClips()) {
        if (own != &clip)
            continue;
        const std::vector<uint8_t> wav = own->effectSource();
        // Cleared before loading, so the sound is rendered once and later plays use the stored id.
        own->effectSource = nullptr;
        own->audioClip = device_->LoadSoundFromMemory(wav, own->name);
    }
    return clip.audioClip;
}

void AudioManager::TakeStreams() {
    for (SoundClip* clip : AllClips()) {
        if (!clip->StreamComing())
            continue;
        SoundClip::Bytes bytes = clip->streamSource();
        if (!bytes)
            continue;
        clip->stream = std::move(bytes);
        // Dropping the source ends the polling for this clip.
        clip->streamSource = nullptr;
        // The clip was asked for before its bytes existed. If the music is muted, ApplyMusicState
        // leaves it pending.
        if (_pendingMusic == clip)
            ApplyMusicState();
    }
}

void AudioManager::Update() {
    // The render is started before the poll, and ducking comes last, so a track started in this
    // update also gets the current ad state.
    StartMusicRender();
    TakeStreams();
    SetDucked(KozuGames::ad::AdScreenState::videoPlaying());
}

void AudioManager::SetDucked(bool ducked) {
    // Update calls this every frame; the device is touched only when the state changes.
    if (ducked == ducked_)
        return;
    // Kept even without a device, because MusicVolume and PlayOneSound read it for whatever starts
    // later.
    ducked_ = ducked;
    if (!device_)
        return;
    device_->SetMusicVolume(MusicVolume());
    if (soundSource.channel >= 0)
        device_->SetVolume(soundSource.channel, ducked ? kDuckLevel : 1.0f);
}

float AudioManager::MusicVolume() const {
    // Normally 0.5; ducked, 0.5 * 0.2 = 0.1.
    return kMusicVolume * (ducked_ ? kDuckLevel : 1.0f);
}

void AudioManager::UnloadClips() {
    if (device_) {
        // The track is stopped before the loop below releases the bytes it was started from.
        if (musicSource.clip)
            device_->StopMusic();
        for (SoundClip* clip : AllClips()) {
            if (clip->audioClip)
                device_->UnloadSound(clip->audioClip);
        }
    }
    // Runs without a device too, so no recipe or stream from an earlier setup survives.
    for (SoundClip* clip : AllClips()) {
        clip->audioClip = 0;
        clip->effectSource = nullptr;
        clip->stream.reset();
        clip->streamSource = nullptr;
    }
    musicSource.clip = nullptr;
    musicSource.paused = false;
    _pendingMusic = nullptr;
}

void AudioManager::OnDestroy() {
    UnloadClips();
}

void AudioManager::OnApplicationPause(bool paused) {
    if (device_)
        device_->SetPaused(paused);
}

void AudioManager::Init(const AudioConfig& config) {
    GameDataManager* data = GameDataManager::Instance();
    // The config overwrites the player's stored switches only in this case. It must happen before
    // the mute flags below are read back from the same keys.
    if (data && data->gameConfig.isPlaying) {
        Store(SavedKeys::SoundIsOnKey, config.sound);
        Store(SavedKeys::MusicIsOnKey, config.music);
        Store(SavedKeys::ShakeIsOnKey, config.shake);
    }
    soundSource.mute = !IsSoundOn();
    musicSource.mute = !IsMusicOn();
    ApplyMusicState();
}

bool AudioManager::IsSoundOn() const {
    return KeyOn(SavedKeys::SoundIsOnKey);
}
bool AudioManager::IsMusicOn() const {
    return KeyOn(SavedKeys::MusicIsOnKey);
}
bool AudioManager::IsShakeOn() const {
    return KeyOn(SavedKeys::ShakeIsOnKey);
}

void AudioManager::PlayOneSound(const SoundClip& clip, float volumeScale) {
    // EffectId comes last in the chain, so a silenced effect is not rendered just to be dropped.
    if (!IsSoundOn() || soundSource.mute || !device_ || !EffectId(clip))
        return;
    played_.push_back(clip.name);
    soundSource.channel =
        device_->Play(clip.audioClip, volumeScale * (ducked_ ? kDuckLevel : 1.0f));
}

void AudioManager::PlayMusic(const SoundClip& clip, float /*volumeUpTime*/) {
    if (!device_)
        return;
    if (!clip.HasStream()) {
        if (clip.StreamComing())
            _pendingMusic = &clip;  // starts when its bytes are there (and the switch is on)
        return;
    }
    if (!IsMusicOn()) {
        // The scene's choice, started once the switch is on (a held track resumes then).
        if (&clip != musicSource.clip)
            _pendingMusic = &clip;
        return;
    }
    // Safe for a call from ApplyMusicState: `clip` refers to the SoundClip itself, not to this
    // pointer.
    _pendingMusic = nullptr;
    musicSource.mute = false;
    musicSource.loop = true;
    musicSource.paused = false;
    if (!device_->PlayMusicFromMemory(*clip.stream, clip.name, MusicVolume())) {
        // A failed start leaves no current clip, so pause and resume have nothing to act on.
        musicSource.clip = nullptr;
        return;
    }
    device_->ResumeMusic();  // the same track again keeps playing, even if it was held
    musicSource.clip = &clip;
    played_.push_back(clip.name);
}

void AudioManager::PauseMusic() {
    if (!musicSource.clip || musicSource.paused)
        return;
    musicSource.paused = true;
    ApplyMusicState();
}

void AudioManager::ResumeMusic() {
    if (!musicSource.paused)
        return;
    // Only the pause is lifted; with the music switch off, ApplyMusicState still holds the track.
    musicSource.paused = false;
    ApplyMusicState();
}

void AudioManager::StopMusic(float /*volumeDownTime*/) {
    if (device_ && musicSource.clip)
        device_->StopMusic();
    musicSource.clip = nullptr;
    musicSource.paused = false;
    _pendingMusic = nullptr;
}

void AudioManager::ApplyMusicState() {
    if (!device_)
        return;
    // Nothing has been started yet, so the only possible step is to launch a waiting clip, and
    // only if it is unmuted and its bytes are there.
    if (!musicSource.clip) {
        if (!musicSource.mute && _pendingMusic && _pendingMusic->HasStream())
            PlayMusic(*_pendingMusic);
        return;
    }
    // Mute and pause are independent holds, and the track continues only when both are lifted.
    if (musicSource.mute || musicSource.paused)
        device_->PauseMusic();
    else
        device_->ResumeMusic();
}

void AudioManager::SetVibrator(int count) {
    if (!IsShakeOn() || count <= 0)
        return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // A negative time means no vibration yet. Dropped requests do not move the time: of requests
    // at 1.00, 1.03 and 1.06 s, the second is dropped and the third passes, being 0.06 s after the
    // first.
    if (lastVibrateSeconds_ >= 0 && now - lastVibrateSeconds_ < kMinVibrateIntervalSeconds)
        return;
    lastVibrateSeconds_ = now;
    if (vibrate)
        vibrate(count);
    else
        engine::Debug::Log("Vibrate " + std::to_string(count) + " ms");
}

bool AudioManager::ToggleSound() {
    const bool on = Store(SavedKeys::SoundIsOnKey, !IsSoundOn());
    soundSource.mute = !on;
    // Muting blocks new effects only, so the one on the last channel is cut off here.
    if (!on && device_ && soundSource.channel >= 0)
        device_->Stop(soundSource.channel);
    return on;
}

bool AudioManager::ToggleMusic() {
    const bool on = Store(SavedKeys::MusicIsOnKey, !IsMusicOn());
    musicSource.mute = !on;
    ApplyMusicState();
    return on;
}

bool AudioManager::ToggleShake() {
    return Store(SavedKeys::ShakeIsOnKey, !IsShakeOn());
}

}  // namespace Number
