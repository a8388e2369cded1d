// Text in and out of JSON records (see JsonRecord.h) without exceptions: every call
// reports failure through its result and an optional error text.
//
//   std::string error;
//   auto level = Json::FromJson<Level>(text, &error);   // nullopt + error on bad input
//   std::string body = Json::ToJson(level);             // {"id":1,"name":"x"}
//   std::string file = Json::ToJson(level, true);       // Unity's pretty print
//
// Pretty output follows Unity's JsonUtility: 4-space indent, `"key": value`, one list
// element per line, empty lists and objects as [] and {}. Compact output has no spaces.
// Parsing goes through JsonLimits, so too deep a document is refused like broken text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Json/JsonRecord.h"

namespace engine {

class Json {
  public:
    using Value = nlohmann::ordered_json;

    // nullopt and `error` for text that is not JSON or nests deeper than
    // JsonLimits::kMaxDepth.
    // Out of line: the parser is a large template, and this header is everywhere.
    static std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);
    // Invalid UTF-8 in strings is written as U+FFFD instead of failing.
    static std::string Dump(const Value& json, bool pretty = false);

    template <class T>
    static Value ToValue(const T& record) {
        Value json;
        json_record::WriteValue(json, record);
        return json;
    }

    template <class T>
    static std::string ToJson(const T& record, bool pretty = false) {
        return Dump(ToValue(record), pretty);
    }

    // Reads into `record`, keeping the current value of every field the text lacks.
    // On failure `record` is left unchanged.
    template <class T>
    static bool FromValueOverwrite(const Value& json, T& record, std::string* error = nullptr) {
        T updated = record;
        try {
            json_record::ReadValue(json, updated);
        } catch (const std::exception& exception) {
            if (error)
                *error = exception.what();
            return false;
        }
        record = std::move(updated);
        return true;
    }

    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
        auto json = Parse(text, error);
        return json && FromValueOverwrite(*json, record, error);
    }

    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
        T record{};
        if (!FromJsonOverwrite(text, record, error))
            return std::nullopt;
        return record;
    }
};

}  // namespace engine
