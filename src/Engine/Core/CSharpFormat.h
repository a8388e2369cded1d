// Number formatting as the Unity runtime (Mono, .NET Framework rules, invariant culture)
// does it, for texts that must read exactly like the original game:
//   FormatFloat(0.5f) == "0.5", FormatFloat(1.0f / 3) == "0.3333333" (float.ToString())
//   FormatCustom(5, "00") == "05", FormatFixed(2.675, 2) == "2.68"
//   Format("{0} of {1:00}", 3, 7) == "3 of 07"
// Floats go through the same steps as Mono: the value's 17 significant digits, rounded
// half away from zero to the type's precision (7 for float, 15 for double), then to the
// format's own digits. That is why 2.675 ("2.67499999999999982") prints as 2.68 in F2.
//
// Formats: standard G, F, N, D, E, P, X, R (with optional precision, any case) and
// custom patterns of 0 # . , % with 'quoted' or \escaped literals and ; sections.
// Not supported: custom exponent patterns ("0.0E+0", printed literally) and the
// currency format "C". A malformed format logs an error and never throws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// One argument of CSharpFormat::Format; built implicitly from the value.
class FormatArg {
  public:
    enum class Kind { Integer, Float, Double, String, Bool };

    FormatArg(int value) : kind_(Kind::Integer), integer_(value), integerBits_(32) {}
    FormatArg(long value) : kind_(Kind::Integer), integer_(value), integerBits_(64) {}
    FormatArg(long long value) : kind_(Kind::Integer), integer_(value), integerBits_(64) {}
    FormatArg(unsigned value) : kind_(Kind::Integer), integer_(value), integerBits_(64) {}
    FormatArg(unsigned long value)
        : kind_(Kind::Integer), integer_(static_cast<int64_t>(value)), integerBits_(64) {}
    FormatArg(float value) : kind_(Kind::Float), float_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(bool value) : kind_(Kind::Bool), integer_(value) {}
    FormatArg(const char* value) : kind_(Kind::String), string_(value ? value : "") {}
    FormatArg(std::string_view value) : kind_(Kind::String), string_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::String), string_(value) {}

    // The argument as C# would print it for "{n:format}" (empty format: "{n}").
    std::string ToString(std::string_view format) const;

  private:
    Kind kind_;
    int64_t integer_ = 0;
    int integerBits_ = 64;  // for hexadecimal output of negative numbers
    float float_ = 0;
    double double_ = 0;
    std::string_view string_;
};

class CSharpFormat {
  public:
    static std::string FormatFloat(float value);    // float.ToString()
    static std::string FormatDouble(double value);  // double.ToString()

    // value.ToString(format) for a standard or custom format.
    static std::string ToString(int value, std::string_view format);
    static std::string ToString(int64_t value, std::string_view format);
    static std::string ToString(float value, std::string_view format);
    static std::string ToString(double value, std::string_view format);

    // A custom pattern, as in "{0:00}" or ToString("0.##").
    static std::string FormatCustom(int value, std::string_view pattern);
    static std::string FormatCustom(int64_t value, std::string_view pattern);
    static std::string FormatCustom(float value, std::string_view pattern);
    static std::string FormatCustom(double value, std::string_view pattern);

    // "F<decimals>" (the same digits as the custom "0.00..."), half away from zero.
    static std::string FormatFixed(int value, int decimals);
    static std::string FormatFixed(float value, int decimals);
    static std::string FormatFixed(double value, int decimals);

    // string.Format: "{index}", "{index:format}", "{index,alignment:format}", with "{{"
    // and "}}" for braces. A bad item is copied as it is and logged as an error.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(format, list.data(), list.size());
    }
    static std::string FormatList(std::string_view format, const FormatArg* args, size_t count);
};

}  // namespace engine
