/*
 * Supplies the JSON conversion functions of DefaultGameConfig from its field list.
 */
#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"

#include "Engine/Json/JsonRecord.h"

namespace KozuGames::Config {

NUMBER_JSON_RECORD_FUNCTIONS(, DefaultGameConfig, KOZU_DEFAULT_GAME_CONFIG_FIELDS)

}  // namespace KozuGames::Config
