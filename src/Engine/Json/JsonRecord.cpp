/*
 * Validates single JSON values for the record templates and builds the error that says which field
 * was wrong. Each reader either returns a value that fits the field or throws a JsonFieldError
 * holding only the problem. While that error unwinds, each enclosing field, list or map level
 * calls Nest, so the path grows from the innermost name outwards.
 */
#include "Engine/Json/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

// The base copies the text before the move, and message_ can copy problem_ because problem_ is
// declared before it.
JsonFieldError::JsonFieldError(std::string problem)
    : std::runtime_error(problem), problem_(std::move(problem)), message_(problem_) {}

// Called innermost first: "count", then "[2]", then "items" gives "count", "[2].count",
// "items[2].count".
void JsonFieldError::Nest(std::string_view parent) {
    if (path_.empty()) {
        path_ = std::string(parent);
    } else if (path_.front() == '[') {
        path_ = std::string(parent) + path_;
    } else {
        path_ = std::string(parent) + "." + path_;
    }
    // Rebuilt from problem_ each time, so repeated nesting does not stack prefixes.
    message_ = "field '" + path_ + "': " + problem_;
}

namespace json_record {

namespace {

std::string Describe(const Json& json) {
    // With the default handler, dump throws on invalid UTF-8 and would hide the type error being
    // reported.
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return std::string(json.type_name()) + " " + text;
}

}  // namespace

// 0.1f is printed as "0.1" and read back as the double 0.1, which then prints short.
double ShortestFloat(float value) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = static_cast<double>(value);
    std::from_chars(text, written.ptr, result);
    return result;
}

void ThrowWrongType(const char* expected, const Json& got) {
    throw JsonFieldError(std::string("expected ") + expected + ", got " + Describe(got));
}

void ExpectObject(const Json& json) {
    if (!json.is_object())
        ThrowWrongType("an object", json);
}

int64_t ReadSigned(const Json& json, int64_t min, int64_t max) {
    // nlohmann's is_number_integer is also true for unsigned values, so those are excluded here
    // and handled below.
    if (json.is_number_integer() && !json.is_number_unsigned()) {
        const int64_t value = json.get<int64_t>();
        if (value >= min && value <= max)
            return value;
    } else if (json.is_number_unsigned()) {
        const uint64_t value = json.get<uint64_t>();
        // Compared as unsigned before the cast, since a value above the int64_t maximum would turn
        // negative. This needs max to be non-negative.
        if (value <= static_cast<uint64_t>(max))
            return static_cast<int64_t>(value);
    } else if (json.is_number_float()) {
        // A whole number written as 3.0 is still an integer.
        const double value = json.get<double>();
        if (std::trunc(value) != value)
            ThrowWrongType("an integer", json);
        constexpr double kTwoTo63 = 9223372036854775808.0;
        // The upper bound is exclusive because 2^63 itself does not fit; casting it would be
        // undefined. Infinity passes the trunc test but fails here, so it is reported as out of
        // range.
        if (value >= -kTwoTo63 && value < kTwoTo63) {
            const auto whole = static_cast<int64_t>(value);
            if (whole >= min && whole <= max)
                return whole;
        }
    } else {
        ThrowWrongType("an integer", json);
    }
    throw JsonFieldError("integer " + json.dump() + " is out of range [" + std::to_string(min) +
                         ", " + std::to_string(max) + "]");
}

uint64_t ReadUnsigned(const Json& json, uint64_t max) {
    if (json.is_number_unsigned()) {
        const uint64_t value = json.get<uint64_t>();
        if (value <= max)
            return value;
    } else if (json.is_number_integer()) {
        // A negative number (nlohmann keeps non-negative integers unsigned).
    } else if (json.is_number_float()) {
        const double value = json.get<double>();
        if (std::trunc(value) != value)
            ThrowWrongType("an integer", json);
        if (value >= 0 && value < 18446744073709551616.0) {
            const auto whole = static_cast<uint64_t>(value);
            if (whole <= max)
                return whole;
        }
    } else {
        ThrowWrongType("an integer", json);
    }
    throw JsonFieldError("integer " + json.dump() + " is out of range [0, " + std::to_string(max) +
                         "]");
}

double ReadNumber(const Json& json, bool asFloat) {
    if (!json.is_number())
        ThrowWrongType("a number", json);
    const double value = json.get<double>();
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    if (asFloat && std::fabs(value) > kFloatMax) {
        // Up to half a step above the largest float still rounds to it (it is how
        // 3.4028235e38, the float maximum's shortest text, reads back).
        constexpr double kFloatRoundingLimit = 3.4028235677973366e38;
        if (std::fabs(value) >= kFloatRoundingLimit) {
            throw JsonFieldError("number " + json.dump() + " is out of range for a float");
        }
        // Clamped so that the caller's cast to float stays within range.
        return std::copysign(kFloatMax, value);
    }
    return value;
}

// The reference points into the tree, so it lasts only as long as that JSON value.
const std::string& ReadString(const Json& json) {
    if (!json.is_string())
        ThrowWrongType("a string", json);
    return json.get_ref<const std::string&>();
}

bool ReadBool(const Json& json) {
    if (!json.is_boolean())
        ThrowWrongType("true or false", json);
    return json.get<bool>();
}

std::string IndexPath(size_t index) {
    std::string path = "[";
    return path.append(std::to_string(index)).append("]");
}

}  // namespace json_record
}  // namespace engine
