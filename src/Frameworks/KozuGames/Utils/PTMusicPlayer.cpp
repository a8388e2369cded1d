/*
 * Gives the player's calls empty bodies, so callers link and run while their arguments are
 * ignored.
 */
#include "Frameworks/KozuGames/Utils/PTMusicPlayer.h"

void PTMusicPlayer::ChangeMusicPath(std::string_view /*path*/) {}
void PTMusicPlayer::PlayAudio(float /*volume*/) {}
void PTMusicPlayer::StopAudio() {}
void PTMusicPlayer::PauseAudio() {}
void PTMusicPlayer::ResumeAudio() {}
void PTMusicPlayer::SetVolume(float /*volume*/) {}
