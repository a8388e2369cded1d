// A game configuration with the cash layer's switches (the nested RedPacketConfig).
#pragma once

#include "Frameworks/KozuGames/Config/DefaultGameConfig.h"
#include "Frameworks/KozuGames/Config/RedPacketConfig.h"

namespace KozuGames::Config {

class RedPacketGameConfig : public DefaultGameConfig {
  public:
    RedPacketConfig redPacketConfig;
};

#define KOZU_RED_PACKET_GAME_CONFIG_FIELDS KOZU_DEFAULT_GAME_CONFIG_FIELDS, redPacketConfig

void to_json(nlohmann::ordered_json& json, const RedPacketGameConfig& record);
void from_json(const nlohmann::ordered_json& json, RedPacketGameConfig& record);

}  // namespace KozuGames::Config
