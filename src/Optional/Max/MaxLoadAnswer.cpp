/*
 * Turns the ad server's JSON bodies into typed answers, or into nullopt with a reason. Both Parse
 * functions first let ParseObject insist on a JSON object, then read field by field through a
 * Reader that writes into the answer. The first field that fails ends the parse, so the error text
 * names that one alone. A half-filled answer is never returned.
 */
#include "Optional/Max/MaxLoadAnswer.h"

#include <cmath>

#include "Engine/Json/Json.h"

namespace Optional::Max {

namespace {

using Value = engine::Json::Value;

constexpr size_t kMaxText = 256;
constexpr int kMaxSeconds = 600;

// Borrows the JSON object and the caller's error string, so it must not outlive either. Its
// readers write the target field only after the value has passed its checks.
struct Reader {
    const Value& object;
    std::string* error;

    // The constant false lets a reader report and fail in one return statement; a null error
    // pointer just drops the text.
    bool Fail(const std::string& text) const {
        if (error)
            *error = text;
        return false;
    }
    // With required false, a missing key succeeds and leaves the field at its default. A key that
    // is present must still be a string of at most 256 bytes, optional or not.
    bool Text(const char* key, std::string& field, bool required = true) const {
        auto found = object.find(key);
        if (found == object.end())
            return !required || Fail(std::string("no \"") + key + "\"");
        if (!found->is_string() || found->get_ref<const std::string&>().size() > kMaxText)
            return Fail(std::string("\"") + key + "\" is not a short text");
        field = found->get<std::string>();
        return true;
    }
    bool Number(const char* key, double& field) const {
        auto found = object.find(key);
        if (found == object.end() || !found->is_number())
            return Fail(std::string("\"") + key + "\" is not a number");
        double value = found->get<double>();
        if (!std::isfinite(value) || value < 0 || value > 1e6)
            return Fail(std::string("\"") + key + "\" is out of range");
        field = value;
        return true;
    }
    // The bounds are tested on the 64-bit value before it is narrowed: 4294967297 is refused here,
    // while as a 32-bit int it could pass for 1. Both 0 and 600 are accepted, 601 is not.
    bool Seconds(const char* key, int& field) const {
        auto found = object.find(key);
        if (found == object.end() || !found->is_number_integer() || found->get<int64_t>() < 0 ||
            found->get<int64_t>() > kMaxSeconds)
            return Fail(std::string("\"") + key + "\" is not 0 to 600 seconds");
        field = found->get<int>();
        return true;
    }
    bool Flag(const char* key, bool& field) const {
        auto found = object.find(key);
        if (found == object.end() || !found->is_boolean())
            return Fail(std::string("\"") + key + "\" is not true or false");
        field = found->get<bool>();
        return true;
    }
};

std::optional<Value> ParseObject(std::string_view body, std::string* error) {
    std::string reason;
    auto document = engine::Json::Parse(body, &reason);
    if (!document || !document->is_object()) {
        if (error)
            *error = document ? "the answer is not a JSON object" : "the answer is not JSON";
        return std::nullopt;
    }
    return document;
}

}  // namespace

std::optional<MaxLoadAnswer> MaxLoadAnswer::Parse(std::string_view body, std::string* error) {
    auto document = ParseObject(body, error);
    if (!document)
        return std::nullopt;
    Reader top{*document, error};
    MaxLoadAnswer answer;
    if (!top.Flag("fill", answer.fill))
        return std::nullopt;
    // Without a fill only the optional code and message are read, and the ad's own fields are not
    // looked at. A missing code stays 0.
    if (!answer.fill) {
        auto code = document->find("code");
        if (code != document->end()) {
            if (!code->is_number_integer() || code->get<int64_t>() < -100000 ||
                code->get<int64_t>() > 100000) {
                top.Fail("\"code\" is not a whole number");
                return std::nullopt;
            }
            answer.code = code->get<int>();
        }
        if (!top.Text("message", answer.message, false))
            return std::nullopt;
        return answer;
    }
    MaxAdInfo& info = answer.info;
    if (!top.Text("unit", info.AdUnitIdentifier) || !top.Text("network", info.NetworkName) ||
        !top.Text("networkPlacement", info.NetworkPlacement, false) ||
        !top.Text("creativeId", info.CreativeIdentifier) || !top.Number("revenue", info.Revenue) ||
        !top.Text("precision", info.RevenuePrecision) || !top.Text("impression", answer.impression))
        return std::nullopt;
    // Text accepts an empty string, so the identifier needs its own check: MaxSdk sends it back to
    // have the impression counted.
    if (answer.impression.empty()) {
        top.Fail("\"impression\" is empty");
        return std::nullopt;
    }
    auto creative = document->find("creative");
    if (creative == document->end() || !creative->is_object()) {
        top.Fail("\"creative\" is not an object");
        return std::nullopt;
    }
    // The nested object gets its own Reader on the same error string, so a bad creative field is
    // reported like a top-level one.
    Reader c{*creative, error};
    if (!c.Text("kind", answer.creative.kind) || !c.Seconds("seconds", answer.creative.seconds) ||
        !c.Flag("skippable", answer.creative.skippable) ||
        !c.Seconds("skipAfterSeconds", answer.creative.skipAfterSeconds))
        return std::nullopt;
    // Only these two kinds pass, so code that uses the creative need not handle a third.
    if (answer.creative.kind != "video" && answer.creative.kind != "image") {
        c.Fail("the creative is neither a video nor an image");
        return std::nullopt;
    }
    return answer;
}

std::optional<MaxImpressionAnswer> MaxImpressionAnswer::Parse(std::string_view body,
                                                              std::string* error) {
    auto document = ParseObject(body, error);
    if (!document)
        return std::nullopt;
    // Reuses the load's limits: the revenue must lie between 0 and 1000000, and the precision is
    // required.
    Reader top{*document, error};
    MaxImpressionAnswer answer;
    if (!top.Number("revenue", answer.revenue) || !top.Text("precision", answer.precision))
        return std::nullopt;
    return answer;
}

}  // namespace Optional::Max
