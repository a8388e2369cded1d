// The device's identity as the login reports it, gathered once on first use. Only
// `DeviceIdfa` and `language` reach the wire (through CGLogin).
//
// Two values come from parts of the game that are not wired in yet and are asked through
// sources set at start-up: the player's country (the ledger's GetLanguage; until its source
// is set, 0 = US, what the ledger answers before any country table arrived) and the
// advertising id of the attribution SDK (empty until set).
#pragma once

#include <functional>
#include <string>

namespace RedPacketCumulative {

class DeviceInfo {
  public:
    static const DeviceInfo& Instance();
    // Forgets the gathered values; the next Instance() gathers them again (tests).
    static void Reset();

    static void SetLanguageSource(std::function<int()> source);
    static void SetAdvertisingIdSource(std::function<std::string()> source);

    std::string Device;
    std::string DeviceType;
    std::string DeviceVersion;
    std::string DeviceUDID;
    std::string DeviceIdfa;  // Android ID from the system settings
    std::string AppVersion;
    std::string DeviceIdfv;  // Android ID through the native bridge
    std::string gps_adid;
    int language = 0;  // CountryWithCurrencyEnums

  private:
    static DeviceInfo Gather();
};

}  // namespace RedPacketCumulative
