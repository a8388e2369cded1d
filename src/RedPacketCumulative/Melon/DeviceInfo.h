// The device's identity as the login reports it, gathered once on first use. Only
// `DeviceIdfa` and `language` reach the wire (through CGLogin).
//
// `language` is the ledger's GetLanguage (the country the server gave, else the device
// language's country; 0 = US before any country table); a test may set its own source.
// The advertising id comes from the attribution SDK through SetAdvertisingIdSource; the
// desktop attribution stand-in delivers none, so it stays empty there.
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
