// What the own report tracker sends to its report server and keeps on the device: the
// login request and its answer (also the cached answer "eventBatchConfig.json"), one
// queued event (a record of "eventBatch.json") and the batch request with its answer.
// Members go out in the order listed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/JsonRecord.h"
#include "Frameworks/KozuGames/tracking/TrackParameters.h"

namespace KozuGames::tracking {

struct LoginData {
    std::string device;
    std::string deviceModel;
    std::string operatingSystem;
    std::string version;
    std::string deviceIdfa;
    std::string internet;
    std::string gamePackage;
    std::string deviceUDID;
    std::string channel;
    std::string AndroidID;
    std::string IMEI;
    std::string OAID;
    std::string playerId;
    std::string userType;
};

JSON_RECORD(LoginData, device, deviceModel, operatingSystem, version, deviceIdfa, internet,
            gamePackage, deviceUDID, channel, AndroidID, IMEI, OAID, playerId, userType)

// One entry of the server's event table: report the event under `id`, or not at all.
struct EventKey {
    int id = 0;
    std::string name;
    int off = 0;  // non-zero: do not report
};

JSON_RECORD(EventKey, id, name, off)

struct ConfigAuthData {
    int intervalTime = 30;  // seconds between batches
    int poolSize = 30;      // new events that make a batch due
    int loginRetryCount = 0;
    std::vector<EventKey> data;
};

JSON_RECORD(ConfigAuthData, intervalTime, poolSize, loginRetryCount, data)

struct EventHandlerData {
    std::vector<EventKey> data;
};

JSON_RECORD(EventHandlerData, data)

// One queued event. "extendParams" keeps the parameters in their order; a null value is
// written as JSON null.
struct BatchTrackData {
    std::string eventName;   // the table's id as decimal text, else the name
    int64_t clientTime = 0;  // Unix milliseconds
    TrackParameters extendParams;

    std::string ToJson() const;
    // A record read back from the queue file; nullopt with `error` for anything else.
    static std::optional<BatchTrackData> Parse(std::string_view text, std::string* error = nullptr);
};

// The batch request. The records are spliced in as they were queued.
struct TrackData {
    std::string version;
    std::string gamePackage;
    std::string deviceUDID;
    std::string userType;
    std::string playerId;
    std::vector<std::string> batchTrackData;  // BatchTrackData texts

    std::string ToJson() const;
};

}  // namespace KozuGames::tracking
