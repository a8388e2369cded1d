/*
 * Generates the JSON conversions of the tracking rules from a list that must name each field to be
 * carried.
 */
#include "Frameworks/KozuGames/Config/TrackIoConfig.h"

#include "Engine/Json/JsonRecord.h"

namespace KozuGames::Config {

NUMBER_JSON_RECORD_FUNCTIONS(, TrackIoConfig, RV10Eval, trackIOInitEval, RV10Condition, RV10Ecpm,
                             TrackIOEval, TrackIOEvents, ShuShuEval, ShuShuEvents,
                             OpenKozuReYunTracker, KozuReYunTrackerUrl)

}  // namespace KozuGames::Config
