// What the mediation SDK's ads take of the screen right now, for the game below them: the
// height in screen pixels of the banner strip and its edge, so the game panel can make room
// for it, and whether a full-screen video plays, so the game's audio can duck under it.
// The SDK's renderer writes it every frame; the game reads it. Main thread only.
#pragma once

namespace KozuGames::ad {

class AdScreenState {
  public:
    // `pixels` 0: no banner on screen.
    static void SetBanner(float pixels, bool bottom) {
        bannerPixels_ = pixels > 0 ? pixels : 0;
        bannerBottom_ = bottom;
    }
    static float bannerPixels() { return bannerPixels_; }
    static bool bannerBottom() { return bannerBottom_; }

    static void SetVideoPlaying(bool playing) { videoPlaying_ = playing; }
    static bool videoPlaying() { return videoPlaying_; }

    // Nothing on screen (between games in one process, and between tests).
    static void Reset() {
        bannerPixels_ = 0;
        bannerBottom_ = true;
        videoPlaying_ = false;
    }

  private:
    static inline float bannerPixels_ = 0;
    static inline bool bannerBottom_ = true;
    static inline bool videoPlaying_ = false;
};

}  // namespace KozuGames::ad
