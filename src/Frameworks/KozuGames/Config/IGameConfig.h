// The read side of a game configuration: every subsystem asks through these operations,
// each of which returns one field of DefaultGameConfig.
#pragma once

#include <string>
#include <vector>

namespace KozuGames::Config {

// Lets subsystems query settings without knowing the concrete configuration class.
// GameConfigHelper holds the implementation in a shared_ptr and casts it down with
// dynamic_pointer_cast when a caller wants a richer type. Every query is const and takes no
// argument, so reading goes through here and changing values does not.
struct TrackIoConfig;

class IGameConfig {
  public:
    // Virtual, so that deleting an implementation through an IGameConfig pointer runs the derived
    // destructor.
    virtual ~IGameConfig() = default;

    virtual const std::string& getUserLabel() const = 0;
    virtual int getLabelRatio() const = 0;
    virtual int getAdLoadInterval() const = 0;
    virtual bool shouldPreloadAdBeforeShow() const = 0;
    virtual bool shouldPreloadAdAfterClose() const = 0;
    virtual bool shouldPreLoadBeforeCheck() const = 0;
    virtual bool shouldOpenErrorReport() const = 0;
    virtual bool shouldOpenDataTracker() const = 0;
    virtual bool shouldOpenHDDDataTracker() const = 0;
    virtual bool shouldOpenNativeTips() const = 0;
    virtual bool shouldOpenDataTrackerBase() const = 0;
    virtual double shouldOpenDataTrackerProbability() const = 0;
    virtual bool shouldOpenThinkingDataTracker() const = 0;
    virtual bool shouldOpenAH() const = 0;
    virtual bool shouldOpenDebugLog() const = 0;
    virtual bool shouldOpenADManualLoad() const = 0;
    virtual bool getShowAtadInfoParameters() const = 0;
    virtual const std::vector<std::string>& getAtadInfoParameters() const = 0;
    virtual int getReenterAdTime() const = 0;
    virtual int getTrackIOInit() const = 0;
    virtual int getOpenRedTimes() const = 0;
    // Returned by reference, like the strings and lists, so a caller keeps the configuration's
    // shared_ptr for as long as it uses the result. The forward declaration above is enough for
    // this signature; code that reads the fields includes TrackIoConfig.h.
    virtual const TrackIoConfig& getTrackIoConfig() const = 0;
    virtual const std::string& getCloseAutoCash() const = 0;
    virtual int getAdjustShowEventNum() const = 0;
    virtual bool shouldOpenAdjustAdRevenue() const = 0;
};

}  // namespace KozuGames::Config
