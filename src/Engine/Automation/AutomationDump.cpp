/*
 * Asks each source in turn for its part of the state and collects the answers in one ordered JSON
 * object, so keys come out in the order they are assigned here. A source that is not set still
 * gets its key, with an empty list or object.
 */
#include "Engine/Automation/AutomationDump.h"

#include "Engine/Core/Time.h"

namespace engine {

namespace {
// Calling an empty std::function throws, so the test comes first. Starting from array() makes an
// unset or empty source print as [] and not null.
template <class T>
nlohmann::ordered_json ListOr(const std::function<std::vector<T>()>& source) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (source) {
        for (const T& item : source())
            list.push_back(item);
    }
    return list;
}
}  // namespace

nlohmann::ordered_json BuildDump(const DumpSources& sources) {
    nlohmann::ordered_json dump;
    dump["time"] = Time::timeAsDouble();
    dump["frame"] = Time::frameCount();
    dump["board"] = ListOr(sources.board);
    dump["prefs"] = sources.prefs ? sources.prefs() : nlohmann::ordered_json::object();
    dump["panels"] = ListOr(sources.panels);
    dump["windows"] = ListOr(sources.windows);
    dump["uiWindows"] = ListOr(sources.uiWindows);
    dump["ledger"] = sources.ledger ? sources.ledger() : nlohmann::ordered_json::object();
    dump["ads"] = sources.ads ? sources.ads() : nlohmann::ordered_json::array();
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    if (sources.texts) {
        // When a path occurs twice, the later text replaces the earlier one.
        for (auto& [path, text] : sources.texts())
            texts[path] = text;
    }
    dump["texts"] = std::move(texts);
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    if (sources.log) {
        for (const LogLine& line : sources.log->Lines()) {
            log.push_back({{"level", Debug::LevelName(line.level)}, {"text", line.text}});
        }
    }
    dump["log"] = std::move(log);
    return dump;
}

}  // namespace engine
