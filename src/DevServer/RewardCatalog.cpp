/*
 * Supplies the reward model's tables and the lookups into them. Fixed rows are built once as
 * function-local statics and returned by reference, while cash-out options and slot steps are
 * computed anew for the given country by scaling base amounts with unitsPerBase. Units differ
 * between tables: cash-out costs are whole currency units, slot cash prizes are minor units.
 */
#include "DevServer/RewardCatalog.h"

#include <algorithm>

namespace devserver {

namespace {

constexpr int kSlotSteps = 30;

}  // namespace

// A row's id must equal its position, because CountryOf indexes with it, and the number of rows
// must match kCountryCount, which bounds that index.
const std::vector<Country>& RewardCatalog::Countries() {
    // Language values: CH 0, EN 1, PT 2, SP 3, VN 4, TH 5, PH 6, MY 7, ID 8, TR 9, SA 10.
    static const std::vector<Country> countries = {
        {0, "US", "$", 1, 1},         {1, "ID", "Rp", 8, 10000},     {2, "IN", "\u20b9", 1, 50},
        {3, "PH", "\u20b1", 6, 50},   {4, "VN", "\u20ab", 4, 20000}, {5, "CO", "COL$", 3, 4000},
        {6, "BR", "R$", 2, 5},        {7, "CL", "CLP$", 3, 800},     {8, "MX", "MX$", 3, 20},
        {9, "PE", "S/", 3, 4},        {10, "AR", "ARS$", 3, 100},    {11, "PK", "Rs", 1, 200},
        {12, "MA", "DH", 10, 10},     {13, "EG", "E\u00a3", 10, 30}, {14, "MY", "RM", 7, 4},
        {15, "TH", "\u0e3f", 5, 30},  {16, "RU", "\u20bd", 1, 80},   {17, "KE", "KSh", 1, 100},
        {18, "NG", "\u20a6", 1, 400}, {19, "GH", "GH\u20b5", 1, 10}, {20, "TR", "\u20ba", 9, 20},
        {21, "ZA", "R", 1, 15},       {22, "SA", "SAR", 10, 4},
    };
    return countries;
}

const Country& RewardCatalog::CountryOf(int id) {
    return Countries()[IsCountry(id) ? static_cast<size_t>(id) : 0];
}

// Ids run on from 1 to 10 across the three kinds. Cash costs scale with the country, so base 50
// costs 500000 in ID. Gift cards keep the same melon cost and face value everywhere; for partner
// coins only the face value scales.
std::vector<CashOption> RewardCatalog::CashOptions(const Country& country) {
    std::vector<CashOption> options;
    int id = 1;
    auto units = [&](int base) { return static_cast<int>(base * country.unitsPerBase); };
    for (int base : {50, 100, 200, 500}) {
        options.push_back({id, 1, units(base), static_cast<double>(units(base)), id});
        ++id;
    }
    const int giftMelon[] = {20000, 50000, 100000};
    const int giftDollars[] = {10, 25, 50};
    for (int i = 0; i < 3; ++i) {
        options.push_back({id, 2, giftMelon[i], static_cast<double>(giftDollars[i]), id});
        ++id;
    }
    const int coinCost[] = {50000, 100000, 200000};
    const int coinFace[] = {5, 10, 20};
    for (int i = 0; i < 3; ++i) {
        options.push_back({id, 3, coinCost[i], static_cast<double>(units(coinFace[i])), id});
        ++id;
    }
    return options;
}

int64_t RewardCatalog::SmallestCashOutMinor(const Country& country) {
    int64_t smallest = INT64_MAX;
    for (const auto& option : CashOptions(country)) {
        if (option.cashType == 1)
            smallest = std::min<int64_t>(smallest, option.costNum);
    }
    // Whole units become minor units: the US minimum of 50 gives 5000.
    return smallest * 100;
}

std::vector<int> RewardCatalog::FirstMaxReward(const Country& country) {
    return {static_cast<int>(10 * country.unitsPerBase),
            static_cast<int>(2 * country.unitsPerBase)};
}

int RewardCatalog::SlotTableIndex(int64_t spins) {
    return static_cast<int>(std::clamp<int64_t>(spins, 0, kSlotSteps - 1));
}

std::vector<SlotStep> RewardCatalog::SlotTable(const Country& country) {
    std::vector<SlotStep> steps;
    for (int i = 0; i < kSlotSteps; ++i) {
        SlotStep step{i + 1, std::min(10 + 5 * i, 60), 1, 0, 100, 1, i + 1};
        // Tested before the odd case, so index 9 is big cash although it is odd. The condition
        // above climbs from 10 by 5 and stays at 60 from index 10 on. For US, big cash is 200
        // minor units and ordinary cash 30.
        if (i % 5 == 4) {
            step.result = 3;
            step.bonusNum = static_cast<int>(200 * country.unitsPerBase);
            step.bonusRate = 20;
        } else if (i % 2 == 1) {
            step.result = 2;
            step.bonusType = 2;
            step.bonusNum = 100;
        } else {
            step.bonusNum = static_cast<int>(30 * country.unitsPerBase);
        }
        steps.push_back(step);
    }
    return steps;
}

SlotStep RewardCatalog::SlotStepAt(const Country& country, int64_t spins) {
    // The clamped index keeps this in range for any count: a negative one gives the first step, 29
    // and above the last.
    return SlotTable(country)[static_cast<size_t>(SlotTableIndex(spins))];
}

const std::vector<SpeedStep>& RewardCatalog::OnlineSpeeds() {
    static const std::vector<SpeedStep> speeds = {
        {1, 0, 3, 10}, {2, 1000, 3, 8}, {3, 5000, 3, 6}, {4, 20000, 3, 4}};
    return speeds;
}

const std::vector<SpeedStep>& RewardCatalog::OfflineSpeeds() {
    static const std::vector<SpeedStep> speeds = {
        {1, 0, 3, 5}, {2, 1000, 3, 4}, {3, 5000, 3, 3}, {4, 20000, 3, 2}};
    return speeds;
}

// Needs a non-empty list in ascending threshold order, as the last match wins. The comparison is
// strict: with the online speeds, a total of 1000 still gives 10 and 1001 gives 8.
int RewardCatalog::SpeedFor(const std::vector<SpeedStep>& speeds, double totalThirdCoins) {
    int speed = speeds.front().rewardSpeed;
    for (const auto& step : speeds) {
        if (step.threshold < totalThirdCoins)
            speed = step.rewardSpeed;
    }
    return speed;
}

const std::vector<ScratchGroup>& RewardCatalog::ScratchGroups() {
    static const std::vector<ScratchGroup> groups = {
        {1, 5, 600, 5, 1, 5, 4},
        {2, 5, 900, 5, 3, 500, 5},
        {3, 3, 1800, 3, 1, 20, 6},
        {4, 3, 3600, 3, 3, 2000, 7},
    };
    return groups;
}

int RewardCatalog::DisplayRewardNum(const ScratchGroup& group, const Country& country) {
    // Only cash prizes scale: base 5 shows as 25 in BR, while a partner coin prize of 500 is 500
    // everywhere.
    if (group.displayRewardType == 1) {
        return static_cast<int>(group.displayRewardBase * country.unitsPerBase);
    }
    return group.displayRewardBase;
}

const OfflineConstants& RewardCatalog::Offline() {
    static const OfflineConstants constants{120, 480, 60, 3};
    return constants;
}

}  // namespace devserver
