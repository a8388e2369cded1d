/*
 * Generates this record's JSON conversions from the default configuration's fields followed by
 * redPacketConfig.
 */
#include "Frameworks/KozuGames/Config/RedPacketGameConfig.h"

#include "Engine/Json/JsonRecord.h"

namespace KozuGames::Config {

NUMBER_JSON_RECORD_FUNCTIONS(, RedPacketGameConfig, KOZU_RED_PACKET_GAME_CONFIG_FIELDS)

}  // namespace KozuGames::Config
