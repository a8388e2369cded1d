/*
 * Plays sounds and music through SDL_mixer, whose functions are looked up at run time and called
 * through one shared table. Calls that load, unload or play go through EnsureOpen, which tries the
 * output once and leaves state_ at Open or Silent; in Silent the loads go to silent_, so all ids
 * come from one device. The stop, volume and pause calls only look at state_ and do not open the
 * output. Two pause flags, one for the whole device and one for the music, decide together whether
 * the music may run again.
 */
#include "Engine/Platform/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "Engine/Core/Debug.h"

namespace engine {

namespace {

// SDL_mixer and its decoders (FluidSynth, ModPlug, GLib, JACK ...) cost several
// milliseconds of dynamic linking at every start, so the library is opened on the first
// use of sound instead of being linked.
#define NUMBER_MIXER_FUNCTIONS(X)                                                                 \
    X(OpenAudio)                                                                                  \
    X(CloseAudio)                                                                                 \
    X(Init)                                                                                       \
    X(Quit) X(AllocateChannels) X(LoadWAV_RW) X(FreeChunk) X(PlayChannelTimed) X(Volume) X(Pause) \
        X(Resume) X(HaltChannel) X(Playing) X(LoadMUS) X(LoadMUS_RW) X(FreeMusic) X(PlayMusic)    \
            X(VolumeMusic) X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(PlayingMusic)              \
                X(PausedMusic)

// Each pointer takes its type from the SDL_mixer header, so calls are type-checked although
// nothing is linked. Call through them only when loaded is true.
struct MixerApi {
#define NUMBER_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    NUMBER_MIXER_FUNCTIONS(NUMBER_MIXER_POINTER)
#undef NUMBER_MIXER_POINTER
    bool loaded = false;
    std::string error;
};

MixerApi LoadMixer() {
    MixerApi api;
    void* library = nullptr;
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}) {
        if ((library = SDL_LoadObject(name)))
            break;
    }
    if (!library) {
        api.error = std::string("SDL_mixer cannot be loaded: ") + SDL_GetError();
        return api;
    }
    bool complete = true;
// The name is pasted after "Mix_", so OpenAudio is looked up as Mix_OpenAudio. One missing
// function makes complete false for good.
#define NUMBER_MIXER_RESOLVE(name)                                                            \
    api.name = reinterpret_cast<decltype(api.name)>(SDL_LoadFunction(library, "Mix_" #name)); \
    complete = complete && api.name != nullptr;
    NUMBER_MIXER_FUNCTIONS(NUMBER_MIXER_RESOLVE)
#undef NUMBER_MIXER_RESOLVE
    if (!complete) {
        api.error = "SDL_mixer lacks a function this build needs";
        // The pointers found so far dangle after this; loaded stays false, and EnsureOpen tests it
        // before calling any of them.
        SDL_UnloadObject(library);
        return api;
    }
    api.loaded = true;  // stays loaded for the life of the process
    return api;
}

// Loaded once, on first use.
const MixerApi& Mixer() {
    // A failed load is kept as well, so it is not tried again.
    static const MixerApi api = LoadMixer();
    return api;
}

Mix_Chunk* LoadChunkFromFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw)
        return nullptr;
    // The 0 leaves the stream open, so the close below is the only one whether or not the load
    // works.
    Mix_Chunk* chunk = Mixer().LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    return chunk;
}

// Clamps, scales to SDL_mixer's 0..128 and rounds to the nearest step: 0.7 gives 89.6, plus 0.5 is
// 90.1, cut to 90. The clamp also matters because SDL_mixer takes a negative volume as a query and
// changes nothing.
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
    // Playback halts before the data it reads is freed, and everything is freed before the mixer
    // closes. musicBytes_ outlives FreeMusic, since members are destroyed after this body.
    Mixer().HaltChannel(-1);
    Mixer().HaltMusic();
    if (music_)
        Mixer().FreeMusic(music_);
    for (auto& [id, chunk] : chunks_)
        Mixer().FreeChunk(chunk);
    Mixer().CloseAudio();
    Mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::EnsureOpen() {
    if (state_ != State::Untried)
        return state_ == State::Open;
    // Set before the attempt, so every failing return below leaves the device silent for good,
    // with no retry and no second warning.
    state_ = State::Silent;
    if (!Mixer().loaded) {
        Debug::LogWarning("No audio output (" + Mixer().error + "); sound is off");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No audio output (") + SDL_GetError() + "); sound is off");
        return false;
    }
    // The 2 means stereo output, not the number of mixer channels, which AllocateChannels sets
    // below.
    if (Mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio output (") + SDL_GetError() + "); sound is off");
        // Balances the SDL_InitSubSystem above; the destructor does this only for an output that
        // opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mixer().Init(MIX_INIT_OGG);
    Mixer().AllocateChannels(kChannels);
    state_ = State::Open;
    return true;
}

// Takes ownership of the chunk, which lives in chunks_ until UnloadSound or the destructor frees
// it.
SoundId SdlAudioDevice::Keep(Mix_Chunk* chunk, const std::string& name) {
    if (!chunk) {
        Debug::LogError("Sound " + name + " cannot be loaded: " + SDL_GetError());
        return 0;
    }
    SoundId id = nextId_++;
    chunks_[id] = chunk;
    return id;
}

SoundId SdlAudioDevice::LoadSound(const std::string& path) {
    if (!EnsureOpen())
        return silent_.LoadSound(path);
    return Keep(LoadChunkFromFile(path), path);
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
    Mix_Chunk* chunk = Mixer().LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    return Keep(chunk, name);
}

void SdlAudioDevice::UnloadSound(SoundId sound) {
    if (!EnsureOpen())
        return silent_.UnloadSound(sound);
    // An unknown id, 0 included, is ignored. Erasing the entry below keeps a second unload from
    // freeing the chunk twice.
    auto it = chunks_.find(sound);
    if (it == chunks_.end())
        return;
    Mixer().FreeChunk(it->second);  // halts the channels playing it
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
    // A channel past the last one, such as 16, falls back to any free channel.
    if (channel >= kChannels)
        channel = -1;
    // SDL_mixer counts extra repeats: 0 plays once and -1 loops until stopped. The last -1 sets no
    // time limit.
    int playing =
        Mixer().PlayChannelTimed(channel < 0 ? -1 : channel, it->second, loop ? -1 : 0, -1);
    if (playing < 0)
        return -1;  // every channel busy: the effect is dropped
    // The volume belongs to the channel and would otherwise stay as the previous sound left it.
    // With -1 the channel is known only after the play call.
    Mixer().Volume(playing, MixVolume(volume));
    // A sound started while the device is paused is held until SetPaused(false) resumes all
    // channels.
    if (paused_)
        Mixer().Pause(playing);
    return playing;
}

void SdlAudioDevice::Stop(int channel) {
    // To SDL_mixer -1 means every channel, so without this test passing back the -1 of a failed
    // Play would silence everything.
    if (channel >= 0 && channel < kChannels && state_ == State::Open)
        Mixer().HaltChannel(channel);
}

void SdlAudioDevice::StopAll() {
    if (state_ == State::Open)
        Mixer().HaltChannel(-1);
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    // Here too a -1 let through would change every channel.
    if (channel >= 0 && channel < kChannels && state_ == State::Open) {
        Mixer().Volume(channel, MixVolume(volume));
    }
}

// A paused channel still counts as playing, while IsMusicPlaying is false for paused music.
bool SdlAudioDevice::IsPlaying(int channel) {
    return channel >= 0 && channel < kChannels && state_ == State::Open &&
           Mixer().Playing(channel) != 0;
}

bool SdlAudioDevice::PlayMusic(const std::string& path, float volume) {
    if (!EnsureOpen())
        return silent_.PlayMusic(path, volume);
    // PlayingMusic is also true for a paused track, so a repeat keeps both its position and its
    // pause. A track that failed to start is not playing and gets loaded again.
    if (music_ && path == musicPath_ && Mixer().PlayingMusic()) {
        Mixer().VolumeMusic(MixVolume(volume));
        return true;
    }
    // Loaded before the old track is stopped, so that one plays on if this fails.
    _Mix_Music* music = Mixer().LoadMUS(path.c_str());
    if (!music) {
        Debug::LogError("Music " + path + " cannot be loaded: " + SDL_GetError());
        return false;
    }
    return StartMusic(music, path, {}, volume);
}

bool SdlAudioDevice::PlayMusicFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                         float volume) {
    if (!EnsureOpen())
        return silent_.PlayMusicFromMemory(bytes, name, volume);
    // File tracks and memory tracks share musicPath_, so an equal name counts as the same track
    // even if the bytes differ.
    if (music_ && name == musicPath_ && Mixer().PlayingMusic()) {
        Mixer().VolumeMusic(MixVolume(volume));
        return true;
    }
    if (bytes.empty()) {
        Debug::LogError("Music " + name + " has no data");
        return false;
    }
    // The stream reads from these bytes for as long as the track plays.
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    SDL_RWops* rw = SDL_RWFromConstMem(copy.data(), static_cast<int>(copy.size()));
    _Mix_Music* music = Mixer().LoadMUS_RW(rw, 1);  // the music closes the stream
    if (!music) {
        Debug::LogError("Music " + name + " cannot be loaded: " + SDL_GetError());
        return false;
    }
    return StartMusic(music, name, std::move(copy), volume);
}

bool SdlAudioDevice::StartMusic(_Mix_Music* music, const std::string& path,
                                std::vector<uint8_t> bytes, float volume) {
    // Must come before musicBytes_ is replaced, as the old track may still be streaming from it.
    StopMusic();
    music_ = music;
    musicPath_ = path;
    musicBytes_ = std::move(bytes);  // a move keeps the buffer the stream reads
    musicPausedByUser_ = false;
    Mixer().VolumeMusic(MixVolume(volume));
    // The -1 repeats the track until it is stopped. If the start fails, music_ still owns the
    // track, and the next StopMusic or the destructor frees it.
    if (Mixer().PlayMusic(music_, -1) != 0) {
        Debug::LogError("Music " + path + " cannot play: " + SDL_GetError());
        return false;
    }
    if (paused_)
        Mixer().PauseMusic();
    return true;
}

void SdlAudioDevice::StopMusic() {
    if (state_ != State::Open || !music_)
        return;
    Mixer().HaltMusic();
    Mixer().FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
    // Only after FreeMusic, which ends the stream that reads these bytes.
    musicBytes_.clear();
    musicPausedByUser_ = false;
}

void SdlAudioDevice::PauseMusic() {
    // Noted even without a track, but StartMusic clears it, so it does not hold back a later one.
    musicPausedByUser_ = true;
    if (state_ == State::Open && music_)
        Mixer().PauseMusic();
}

void SdlAudioDevice::ResumeMusic() {
    musicPausedByUser_ = false;
    // While the device is paused only the flag changes, and SetPaused(false) then resumes the
    // music.
    if (state_ == State::Open && music_ && !paused_)
        Mixer().ResumeMusic();
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (state_ == State::Open)
        Mixer().VolumeMusic(MixVolume(volume));
}

bool SdlAudioDevice::IsMusicPlaying() {
    return state_ == State::Open && music_ && Mixer().PlayingMusic() && !Mixer().PausedMusic();
}

void SdlAudioDevice::SetPaused(bool paused) {
    // Stored before the state test, so an output that opens later during the pause still starts
    // its sounds held.
    paused_ = paused;
    if (state_ != State::Open)
        return;
    if (paused) {
        Mixer().Pause(-1);
        if (music_)
            Mixer().PauseMusic();
    } else {
        Mixer().Resume(-1);
        // Music paused through PauseMusic stays paused when the app returns to the foreground.
        if (music_ && !musicPausedByUser_)
            Mixer().ResumeMusic();
    }
}

}  // namespace engine
