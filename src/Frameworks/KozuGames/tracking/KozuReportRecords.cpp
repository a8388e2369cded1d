/*
 * Turns the report tracker's records into JSON text and back. A queued event is built as a JSON
 * value and dumped, and Parse accepts the shape that this writes. The batch request is assembled
 * by hand instead, because its events are already JSON texts and are joined in unchanged.
 */
#include "Frameworks/KozuGames/tracking/KozuReportRecords.h"

#include "Engine/Json/Json.h"

namespace KozuGames::tracking {

namespace {

// Dumping a lone string value supplies both the quotes and the escapes, so a"b is appended as
// "a\"b".
void AppendQuoted(std::string& out, const std::string& text) {
    out += engine::Json::Dump(engine::Json::Value(text));
}

}  // namespace

std::string BatchTrackData::ToJson() const {
    engine::Json::Value params = engine::Json::Value::object();
    for (const auto& [key, value] : extendParams) {
        if (value)
            params[key] = *value;
        else
            params[key] = nullptr;
    }
    engine::Json::Value record = engine::Json::Value::object();
    record["eventName"] = eventName;
    record["clientTime"] = clientTime;
    record["extendParams"] = std::move(params);
    return engine::Json::Dump(record);
}

// Each type is checked before its value is read, so a wrong shape ends in nullopt. One bad
// parameter refuses the whole record, and a caller is not handed part of an event.
std::optional<BatchTrackData> BatchTrackData::Parse(std::string_view text, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<BatchTrackData> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    std::optional<engine::Json::Value> json = engine::Json::Parse(text, error);
    if (!json)
        return std::nullopt;
    if (!json->is_object())
        return fail("a queued event is not a JSON object");
    auto name = json->find("eventName");
    auto time = json->find("clientTime");
    auto params = json->find("extendParams");
    if (name == json->end() || !name->is_string())
        return fail("a queued event has no text eventName");
    if (time == json->end() || !time->is_number_integer())
        return fail("a queued event has no integer clientTime");
    if (params == json->end() || !params->is_object())
        return fail("a queued event has no object extendParams");
    BatchTrackData record;
    record.eventName = name->get<std::string>();
    record.clientTime = time->get<int64_t>();
    // A null becomes nullopt, which ToJson writes as null again. The text "3" is kept, the number
    // 3 is refused.
    for (auto it = params->begin(); it != params->end(); ++it) {
        if (it->is_string())
            record.extendParams.Set(it.key(), it->get<std::string>());
        else if (it->is_null())
            record.extendParams.Set(it.key(), std::nullopt);
        else
            return fail("a queued event has a parameter that is not text");
    }
    return record;
}

// Each element of batchTrackData must already be one complete JSON object, as nothing here checks
// or escapes it. Records a and b give [a,b]; an empty batch gives [].
std::string TrackData::ToJson() const {
    std::string out = "{\"version\":";
    AppendQuoted(out, version);
    out += ",\"gamePackage\":";
    AppendQuoted(out, gamePackage);
    out += ",\"deviceUDID\":";
    AppendQuoted(out, deviceUDID);
    out += ",\"userType\":";
    AppendQuoted(out, userType);
    out += ",\"playerId\":";
    AppendQuoted(out, playerId);
    out += ",\"batchTrackData\":[";
    for (size_t i = 0; i < batchTrackData.size(); ++i) {
        if (i)
            out += ',';
        out += batchTrackData[i];
    }
    out += "]}";
    return out;
}

}  // namespace KozuGames::tracking
