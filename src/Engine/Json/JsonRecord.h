// JSON records: JSON_RECORD(Type, field, ...) gives a plain struct to_json/from_json on
// nlohmann's ordered_json, in the manner of Unity's JsonUtility:
//  - fields are written in the order listed (list them in declaration order);
//  - reading fills every field present by name; a missing or null field keeps its
//    current value (the default member initialiser for a fresh record); unknown keys
//    are ignored;
//  - a field of the wrong type throws JsonFieldError naming the field's path
//    ("items[2].count: expected an integer, got string \"x\"");
//  - a float is written as its shortest decimal text (0.1f as 0.1, not
//    0.10000000149011612).
// Field types: bool, integers (range-checked), float, double, std::string, enums (as
// their number), std::vector<T>, std::map<std::string, T>, and nested records or any
// type with its own to_json/from_json. Up to 256 fields per record.
//
//   struct Level { int id = 0; std::string name; std::vector<Cell> cells; };
//   JSON_RECORD(Level, id, name, cells)          // at namespace scope, after the struct
//
// JSON_RECORD_FRIEND(Level, ...) does the same inside the struct (for private fields).
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The tree's members are compiled once, in Json.cpp, rather than in every file that uses it.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace engine {

class JsonFieldError : public std::runtime_error {
  public:
    explicit JsonFieldError(std::string problem);
    // Puts `parent` (a field name, or "[3]" for a list index) in front of the path.
    void Nest(std::string_view parent);
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string path_;
    std::string problem_;
    std::string message_;
};

namespace json_record {

using Json = nlohmann::ordered_json;

// The double whose shortest text equals the float's shortest text.
double ShortestFloat(float value);
[[noreturn]] void ThrowWrongType(const char* expected, const Json& got);
void ExpectObject(const Json& json);
int64_t ReadSigned(const Json& json, int64_t min, int64_t max);
uint64_t ReadUnsigned(const Json& json, uint64_t max);
double ReadNumber(const Json& json, bool asFloat);
const std::string& ReadString(const Json& json);
bool ReadBool(const Json& json);
std::string IndexPath(size_t index);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
void WriteValue(Json& out, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        out = ShortestFloat(value);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        for (const auto& element : value) {
            Json item;
            WriteValue(item, static_cast<const typename T::value_type&>(element));
            out.push_back(std::move(item));
        }
    } else if constexpr (IsStringMap<T>::value) {
        out = Json::object();
        for (const auto& [key, element] : value)
            WriteValue(out[key], element);
    } else {
        to_json(out, value);  // a record, found by argument-dependent lookup
    }
}

template <class T>
void ReadValue(const Json& in, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        value = ReadBool(in);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        value = static_cast<T>(
            ReadSigned(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadUnsigned(in, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(ReadNumber(in, std::is_same_v<T, float>));
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        ReadValue(in, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = ReadString(in);
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array())
            ThrowWrongType("a list", in);
        T result;
        result.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            typename T::value_type element{};
            try {
                if (!in[i].is_null())
                    ReadValue(in[i], element);
            } catch (JsonFieldError& error) {
                error.Nest(IndexPath(i));
                throw;
            }
            result.push_back(std::move(element));
        }
        value = std::move(result);
    } else if constexpr (IsStringMap<T>::value) {
        if (!in.is_object())
            ThrowWrongType("an object", in);
        T result;
        for (auto it = in.begin(); it != in.end(); ++it) {
            typename T::mapped_type element{};
            try {
                if (!it->is_null())
                    ReadValue(*it, element);
            } catch (JsonFieldError& error) {
                error.Nest(it.key());
                throw;
            }
            result.emplace(it.key(), std::move(element));
        }
        value = std::move(result);
    } else {
        from_json(in, value);  // a record, found by argument-dependent lookup
    }
}

template <class T>
void WriteField(Json& json, const char* name, const T& field) {
    WriteValue(json[name], field);
}

template <class T>
void ReadField(const Json& json, const char* name, T& field) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null())
        return;
    try {
        ReadValue(*it, field);
    } catch (JsonFieldError& error) {
        error.Nest(name);
        throw;
    } catch (const nlohmann::json::exception& error) {
        // From a hand-written from_json of a field type.
        JsonFieldError fieldError(error.what());
        fieldError.Nest(name);
        throw fieldError;
    }
}

}  // namespace json_record
}  // namespace engine

// A preprocessor loop over up to 256 arguments (C++20 __VA_OPT__): each EXPAND level
// rescans its argument four times more than the one below.
#define NUMBER_JSON_PARENS ()
#define NUMBER_JSON_EXPAND(...) \
    NUMBER_JSON_EXPAND4(NUMBER_JSON_EXPAND4(NUMBER_JSON_EXPAND4(NUMBER_JSON_EXPAND4(__VA_ARGS__))))
#define NUMBER_JSON_EXPAND4(...) \
    NUMBER_JSON_EXPAND3(NUMBER_JSON_EXPAND3(NUMBER_JSON_EXPAND3(NUMBER_JSON_EXPAND3(__VA_ARGS__))))
#define NUMBER_JSON_EXPAND3(...) \
    NUMBER_JSON_EXPAND2(NUMBER_JSON_EXPAND2(NUMBER_JSON_EXPAND2(NUMBER_JSON_EXPAND2(__VA_ARGS__))))
#define NUMBER_JSON_EXPAND2(...) \
    NUMBER_JSON_EXPAND1(NUMBER_JSON_EXPAND1(NUMBER_JSON_EXPAND1(NUMBER_JSON_EXPAND1(__VA_ARGS__))))
#define NUMBER_JSON_EXPAND1(...) __VA_ARGS__
#define NUMBER_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(NUMBER_JSON_EXPAND(NUMBER_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define NUMBER_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(NUMBER_JSON_FOR_EACH_AGAIN NUMBER_JSON_PARENS(macro, __VA_ARGS__))
#define NUMBER_JSON_FOR_EACH_AGAIN() NUMBER_JSON_FOR_EACH_STEP

#define NUMBER_JSON_WRITE_FIELD(field) \
    ::engine::json_record::WriteField(json, #field, record.field);
#define NUMBER_JSON_READ_FIELD(field) ::engine::json_record::ReadField(json, #field, record.field);

#define NUMBER_JSON_RECORD_FUNCTIONS(prefix, Type, ...)                         \
    prefix void to_json(::nlohmann::ordered_json& json, const Type& record) {   \
        json = ::nlohmann::ordered_json::object();                              \
        NUMBER_JSON_FOR_EACH(NUMBER_JSON_WRITE_FIELD, __VA_ARGS__)              \
    }                                                                           \
    prefix void from_json(const ::nlohmann::ordered_json& json, Type& record) { \
        ::engine::json_record::ExpectObject(json);                              \
        NUMBER_JSON_FOR_EACH(NUMBER_JSON_READ_FIELD, __VA_ARGS__)               \
    }

#define JSON_RECORD(Type, ...) NUMBER_JSON_RECORD_FUNCTIONS(inline, Type, __VA_ARGS__)
#define JSON_RECORD_FRIEND(Type, ...) NUMBER_JSON_RECORD_FUNCTIONS(friend, Type, __VA_ARGS__)
