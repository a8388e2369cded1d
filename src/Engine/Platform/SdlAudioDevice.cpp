#include "Engine/Platform/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "Engine/Core/Debug.h"

namespace engine {

namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Create(bool enabled) {
    if (!enabled)
        return std::make_unique<NullAudioDevice>();
    return std::make_unique<SdlAudioDevice>();
}

SdlAudioDevice::~SdlAudioDevice() {
    if (state_ != State::Open)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    for (auto& [id, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::EnsureOpen() {
    if (state_ != State::Untried)
        return state_ == State::Open;
    state_ = State::Silent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio output (") + SDL_GetError() + "); sound is off");
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio output (") + Mix_GetError() + "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    state_ = State::Open;
    return true;
}

SoundId SdlAudioDevice::Keep(Mix_Chunk* chunk, const std::string& name) {
    if (!chunk) {
        Debug::LogError("Sound " + name + " cannot be loaded: " + Mix_GetError());
        return 0;
    }
    SoundId id = nextId_++;
    chunks_[id] = chunk;
    return id;
}

SoundId SdlAudioDevice::LoadSound(const std::string& path) {
    if (!EnsureOpen())
        return silent_.LoadSound(path);
    return Keep(Mix_LoadWAV(path.c_str()), path);
}

SoundId SdlAudioDevice::LoadSoundFromMemory(std::span<const uint8_t> bytes,
                                            const std::string& name) {
    if (!EnsureOpen())
        return silent_.LoadSoundFromMemory(bytes, name);
    if (bytes.empty()) {
        Debug::LogError("Sound " + name + " has no data");
        return 0;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here: SDL_mixer does not close the stream on some of its errors.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    return Keep(chunk, name);
}

void SdlAudioDevice::UnloadSound(SoundId sound) {
    if (!EnsureOpen())
        return silent_.UnloadSound(sound);
    auto it = chunks_.find(sound);
    if (it == chunks_.end())
        return;
    Mix_FreeChunk(it->second);  // halts the channels playing it
    chunks_.erase(it);
}

int SdlAudioDevice::Play(SoundId sound, float volume, bool loop, int channel) {
    if (!EnsureOpen())
        return -1;
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) {
        Debug::LogWarning("Play: sound " + std::to_string(sound) + " is not loaded");
        return -1;
    }
    if (channel >= kChannels)
        channel = -1;
    int playing = Mix_PlayChannel(channel < 0 ? -1 : channel, it->second, loop ? -1 : 0);
    if (playing < 0)
        return -1;  // every channel busy: the effect is dropped
    Mix_Volume(playing, MixVolume(volume));
    if (paused_)
        Mix_Pause(playing);
    return playing;
}

void SdlAudioDevice::Stop(int channel) {
    if (channel >= 0 && channel < kChannels && state_ == State::Open)
        Mix_HaltChannel(channel);
}

void SdlAudioDevice::StopAll() {
    if (state_ == State::Open)
        Mix_HaltChannel(-1);
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < kChannels && state_ == State::Open) {
        Mix_Volume(channel, MixVolume(volume));
    }
}

bool SdlAudioDevice::IsPlaying(int channel) {
    return channel >= 0 && channel < kChannels && state_ == State::Open &&
           Mix_Playing(channel) != 0;
}

bool SdlAudioDevice::PlayMusic(const std::string& path, float volume) {
    if (!EnsureOpen())
        return silent_.PlayMusic(path, volume);
    if (music_ && path == musicPath_ && Mix_PlayingMusic()) {
        Mix_VolumeMusic(MixVolume(volume));
        return true;
    }
    _Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        Debug::LogError("Music " + path + " cannot be loaded: " + Mix_GetError());
        return false;
    }
    StopMusic();
    music_ = music;
    musicPath_ = path;
    musicPausedByUser_ = false;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music_, -1) != 0) {
        Debug::LogError("Music " + path + " cannot play: " + Mix_GetError());
        return false;
    }
    if (paused_)
        Mix_PauseMusic();
    return true;
}

void SdlAudioDevice::StopMusic() {
    if (state_ != State::Open || !music_)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

void SdlAudioDevice::PauseMusic() {
    musicPausedByUser_ = true;
    if (state_ == State::Open && music_)
        Mix_PauseMusic();
}

void SdlAudioDevice::ResumeMusic() {
    musicPausedByUser_ = false;
    if (state_ == State::Open && music_ && !paused_)
        Mix_ResumeMusic();
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (state_ == State::Open)
        Mix_VolumeMusic(MixVolume(volume));
}

bool SdlAudioDevice::IsMusicPlaying() {
    return state_ == State::Open && music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (state_ != State::Open)
        return;
    if (paused) {
        Mix_Pause(-1);
        if (music_)
            Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        if (music_ && !musicPausedByUser_)
            Mix_ResumeMusic();
    }
}

}  // namespace engine
