// The reward model's fixed tables: countries with currencies, cash-out options, the slot
// table, reward speeds, scratch-card groups and offline-time constants. Money amounts of a
// country are the model's base amounts times that country's `unitsPerBase`; balances are
// kept in hundredths ("minor units") of the player's currency. See docs/devserver.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

struct Country {
    int id;  // the country enumeration value (0 US ... 22 SA)
    const char* code;
    const char* currencySymbol;
    int appointLanguage;  // the client's language enumeration value
    int64_t unitsPerBase;
};

struct CashOption {
    int id;
    int cashType;  // 1 cash, 2 gift card paid in melon, 3 partner coin
    int costNum;   // balance needed: cash in whole units, melon, or partner coins
    double exchange;
    int shortID;
};

struct SlotStep {
    int id;
    int condition;  // merges needed before this step's spin
    int bonusType;  // 1 cash, 2 melon
    int bonusNum;   // cash in minor units of the country, or melon
    int bonusRate;  // percent chance shown with the step
    int result;     // the prize icon: 1 cash, 2 melon, 3 big cash
    int shortID;
};

struct SpeedStep {
    int id;
    int threshold;    // total partner coins above which this speed applies
    int bonusType;    // 3 partner coin
    int rewardSpeed;  // partner coins per minute
};

struct ScratchGroup {
    int id;
    int initCount;            // cards per restore
    int countDownTime;        // seconds until an empty group is restored
    int restoreAdCountLimit;  // video restores per day
    int displayRewardType;    // 1 cash, 3 partner coin
    int displayRewardBase;    // advertised top prize (cash: whole base units)
    int goodIconId;
};

struct OfflineConstants {
    int offlineRewardTime;      // minutes of offline collecting time given each day
    int maxOfflineRewardTime;   // minutes of offline time that can wait to be received
    int addOfflineTimePerAd;    // minutes added by one video
    int addOfflineTimeAdLimit;  // videos per day
};

class RewardCatalog {
  public:
    static constexpr int kCountryCount = 23;
    static constexpr int kMelonPerPass = 20;
    static constexpr int kCardCells = 9;
    static constexpr int64_t kMinOfflineGapMs = 60 * 1000;
    static constexpr int64_t kOfflineRewardMinMs = 300999;
    static constexpr int64_t kOnlineSlackMs = 15 * 1000;

    static const std::vector<Country>& Countries();
    static const Country& CountryOf(int id);  // unknown ids give US
    static bool IsCountry(int id) { return id >= 0 && id < kCountryCount; }

    // Cash-out options priced for a country.
    static std::vector<CashOption> CashOptions(const Country& country);
    // The smallest cash option of type 1, in minor units.
    static int64_t SmallestCashOutMinor(const Country& country);
    // Entry 0: the first envelope's amount; entry 1: the most a later one pays (whole units).
    static std::vector<int> FirstMaxReward(const Country& country);

    static std::vector<SlotStep> SlotTable(const Country& country);
    // The step for `spins` spins taken (the last step repeats).
    static SlotStep SlotStepAt(const Country& country, int64_t spins);
    static int SlotTableIndex(int64_t spins);

    static const std::vector<SpeedStep>& OnlineSpeeds();
    static const std::vector<SpeedStep>& OfflineSpeeds();
    // The speed of the last entry whose threshold is below `totalThirdCoins`, else entry 0.
    static int SpeedFor(const std::vector<SpeedStep>& speeds, double totalThirdCoins);

    static const std::vector<ScratchGroup>& ScratchGroups();
    static int DisplayRewardNum(const ScratchGroup& group, const Country& country);
    static const OfflineConstants& Offline();
};

}  // namespace devserver
