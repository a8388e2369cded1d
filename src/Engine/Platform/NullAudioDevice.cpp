/*
 * Tells a sound from other data by its first bytes, then records names and ids where a real device
 * would decode and play. Both loaders check the header and end in Remember, which hands out the
 * ids. Both music calls end in StartMusic, which keeps the track's state; a music file only has to
 * be readable, while music bytes must pass the header check.
 */
#include "Engine/Platform/NullAudioDevice.h"

#include <cstring>
#include <fstream>

#include "Engine/Core/Debug.h"

namespace engine {

namespace {

// A WAV needs 12 bytes, as "WAVE" sits at bytes 8 to 11; an OGG needs only the 4 of "OggS". The
// size tests come first, so empty data is refused unread.
bool LooksLikeSound(const uint8_t* bytes, size_t size) {
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 &&
        std::memcmp(bytes + 8, "WAVE", 4) == 0) {
        return true;
    }
    return size >= 4 && std::memcmp(bytes, "OggS", 4) == 0;
}

bool LooksLikeSoundFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    uint8_t header[12] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A short file puts the stream in a failed state, so the byte count decides: 5 bytes starting
    // with "OggS" pass, a missing file gives 0.
    return in.gcount() > 0 && LooksLikeSound(header, static_cast<size_t>(in.gcount()));
}

}  // namespace

SoundId NullAudioDevice::Remember(const std::string& name) {
    SoundId id = nextId_++;
    sounds_[id] = name;
    return id;
}

SoundId NullAudioDevice::LoadSound(const std::string& path) {
    if (!LooksLikeSoundFile(path)) {
        Debug::LogError("Sound " + path + " is missing or not a WAV/OGG file");
        return 0;
    }
    return Remember(path);
}

SoundId NullAudioDevice::LoadSoundFromMemory(std::span<const uint8_t> bytes,
                                             const std::string& name) {
    if (!LooksLikeSound(bytes.data(), bytes.size())) {
        Debug::LogError("Sound " + name + " is not WAV/OGG data");
        return 0;
    }
    return Remember(name);
}

void NullAudioDevice::StartMusic(const std::string& name, float volume) {
    musicVolume_ = volume;
    // StopMusic clears the name, so the same track after a stop counts as a new start.
    if (name == musicTrack_)
        return;  // already playing: only the volume changes
    musicTrack_ = name;
    musicPaused_ = false;
    ++musicStarts_;
}

bool NullAudioDevice::PlayMusic(const std::string& path, float volume) {
    if (!std::ifstream(path, std::ios::binary)) {
        Debug::LogError("Music " + path + " cannot be read");
        return false;
    }
    StartMusic(path, volume);
    return true;
}

bool NullAudioDevice::PlayMusicFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                          float volume) {
    if (!LooksLikeSound(bytes.data(), bytes.size())) {
        Debug::LogError("Music " + name + " is not WAV/OGG data");
        return false;
    }
    StartMusic(name, volume);
    return true;
}

void NullAudioDevice::StopMusic() {
    musicTrack_.clear();
    musicPaused_ = false;
}

void NullAudioDevice::PauseMusic() {
    if (!musicTrack_.empty())
        musicPaused_ = true;
}

void NullAudioDevice::ResumeMusic() {
    musicPaused_ = false;
}

}  // namespace engine
