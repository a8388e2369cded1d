/*
 * Turns integers, floats and doubles into text by .NET-style format strings, either standard ones
 * such as "F2" or custom patterns such as "#,##0.00", and fills composite strings such as
 * "{0,6:F1}". A value is wrapped in a Source, turned into a Decimal of plain digits, rounded there
 * and only then laid out, so the rounding a format asks for works on decimal digits. ToText
 * handles non-finite values first, then tries the standard formats and leaves the rest to the
 * custom patterns. Formats that can't be honoured are logged and still give text. No state is kept
 * between calls.
 */
#include "Engine/Core/CSharpFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Engine/Core/Debug.h"

namespace engine {

namespace {

// Digits shown by default for each type. They hide the tail of the binary value: 0.1f widened to
// double is 0.10000000149011612, and seven digits bring it back to 0.1.
constexpr int kFloatPrecision = 7;
constexpr int kDoublePrecision = 15;

// A decimal number: value = 0.d1 d2 d3 ... * 10^pointPos. No leading or trailing
// zeros in `digits`; empty digits mean zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 12.5 is digits "125" with pointPos 2, and 0.05 is digits "5" with pointPos -1. Multiplying
    // by a power of ten only changes this field.
    int pointPos = 0;

    bool IsZero() const { return digits.empty(); }
};

// Restores the form the other helpers rely on. A number that has lost all its digits also gets
// pointPos 0, so that zero has a single representation.
void TrimTrailingZeros(Decimal& number) {
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty())
        number.pointPos = 0;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void KeepDigits(Decimal& number, int keep) {
    // The first digit lies more than one place below the cut, so the value can't round up to it:
    // 0.004 to one decimal gives keep = -2 + 1 = -1. A keep of 0 goes on, because 0.05 to one
    // decimal must still become 0.1.
    if (keep < 0) {
        number.digits.clear();
        number.pointPos = 0;
        return;
    }
    if (static_cast<size_t>(keep) >= number.digits.size())
        return;
    const bool roundUp = number.digits[static_cast<size_t>(keep)] >= '5';
    number.digits.resize(static_cast<size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<size_t>(i)] == '9') {
            number.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[static_cast<size_t>(i)];
        } else {
            // The carry ran through all kept digits. 9.99 kept to two digits goes from "99" to
            // "00" to "100" with pointPos 2, which trims to "1" and means 10.
            number.digits.insert(number.digits.begin(), '1');
            ++number.pointPos;
        }
    }
    TrimTrailingZeros(number);
}

void RoundSignificant(Decimal& number, int significant) {
    KeepDigits(number, significant);
}

void RoundDecimals(Decimal& number, int decimals) {
    if (number.IsZero())
        return;
    // The digits before the point plus the wanted decimals: 123.456 to one decimal keeps 3 + 1 = 4
    // digits and gives 123.5.
    KeepDigits(number, number.pointPos + decimals);
}

Decimal FromInteger(int64_t value) {
    Decimal number;
    number.negative = value < 0;
    // Negating as unsigned also covers the smallest int64_t, whose magnitude does not fit in an
    // int64_t.
    uint64_t magnitude =
        number.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    number.digits = std::to_string(magnitude);
    // Taken before the zeros are trimmed, so 1200 becomes digits "12" with pointPos 4.
    number.pointPos = static_cast<int>(number.digits.size());
    if (magnitude == 0)
        number.digits.clear();
    TrimTrailingZeros(number);
    return number;
}

// The value's 17 significant digits, then rounded to `precision` digits.
Decimal FromFloating(double value, int precision) {
    Decimal number;
    number.negative = std::signbit(value);
    if (value == 0) {
        number.negative = false;  // Mono prints -0 as "0"
        return number;
    }
    char text[40];
    // One digit before the point and 16 after it make 17. The value must be finite, since "inf" or
    // "nan" would not have this shape.
    std::snprintf(text, sizeof text, "%.16e", std::fabs(value));
    // "d.dddddddddddddddde+XX"
    number.digits.push_back(text[0]);
    const char* p = text + 2;
    while (*p && *p != 'e')
        number.digits.push_back(*p++);
    // Scientific notation has one digit before the point and Decimal has none, hence the + 1:
    // 123.45 prints as 1.2345e+02 and gets pointPos 3.
    number.pointPos = std::atoi(p + 1) + 1;
    TrimTrailingZeros(number);
    RoundSignificant(number, precision);
    return number;
}

// Meant for a number that is already rounded: -0.001 under "F2" has become zero by then and prints
// "0.00" without a sign.
std::string Sign(const Decimal& number) {
    return number.negative && !number.IsZero() ? "-" : "";
}

// Reading '0' outside the stored digits brings back trimmed zeros and fills the gap after the
// point. For 0.05, index -1 gives '0' and index 0 gives '5'.
char DigitAt(const Decimal& number, int index) {
    if (index < 0 || static_cast<size_t>(index) >= number.digits.size())
        return '0';
    return number.digits[static_cast<size_t>(index)];
}

// Gives an empty string for magnitudes below 1, so callers that need a leading "0" add it
// themselves.
std::string IntegerDigits(const Decimal& number) {
    std::string text;
    for (int i = 0; i < number.pointPos; ++i)
        text.push_back(DigitAt(number, i));
    return text;
}

std::string Grouped(const std::string& digits) {
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three, so 1234567
        // gets one before index 1 and one before index 4.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

// Cuts at `decimals` without rounding, so the caller must run RoundDecimals first.
std::string FixedText(const Decimal& number, int decimals, bool group) {
    std::string integer = IntegerDigits(number);
    if (integer.empty())
        integer.push_back('0');
    std::string text = Sign(number);
    text += group ? Grouped(integer) : integer;
    if (decimals > 0) {
        text.push_back('.');
        for (int i = 0; i < decimals; ++i)
            text.push_back(DigitAt(number, number.pointPos + i));
    }
    return text;
}

std::string ExponentText(int exponent, int minDigits, char letter) {
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minDigits)
        digits.insert(digits.begin(), '0');
    std::string text(1, letter);
    text.push_back(exponent < 0 ? '-' : '+');
    return text.append(digits);
}

// "G": fixed or scientific by the exponent, no trailing zeros.
std::string GeneralText(const Decimal& number, int precision, bool allowExponent, char letter) {
    if (number.IsZero())
        return "0";
    const int pointPos = number.pointPos;
    // The lower limit keeps 0.0001 (pointPos -3) in fixed form, while 0.00001 (pointPos -4)
    // becomes "1E-05". The upper limit is reached when the integer part has more digits than the
    // precision.
    if (allowExponent && (pointPos > precision || pointPos <= -4)) {
        std::string text = Sign(number);
        text.push_back(number.digits[0]);
        if (number.digits.size() > 1) {
            text.push_back('.');
            text.append(number.digits, 1);
        }
        return text.append(ExponentText(pointPos - 1, 2, letter));
    }
    std::string text = Sign(number);
    if (pointPos <= 0) {
        text.append("0.");
        // The zeros between the point and the first digit: 0.05 has pointPos -1 and so gets one.
        text.append(static_cast<size_t>(-pointPos), '0');
        return text.append(number.digits);
    }
    text += IntegerDigits(number);
    if (number.digits.size() > static_cast<size_t>(pointPos)) {
        text.push_back('.');
        text.append(number.digits, static_cast<size_t>(pointPos));
    }
    return text;
}

// One value with the facts the formatters need; `floating` tells which fields hold it. A float
// fills floatingValue, from which the digits are made, and also floatValue, which 'R' compares
// against. Only 'X' reads integerBits.
struct Source {
    bool floating;
    int defaultPrecision;  // 7 float, 15 double, 0 integer
    int integerBits;
    int64_t integer;
    double floatingValue;
    float floatValue;
    bool isFloat;
};

Source IntegerSource(int64_t value, int bits) {
    return {false, 0, bits, value, 0, 0, false};
}
Source FloatSource(float value) {
    return {true, kFloatPrecision, 0, 0, static_cast<double>(value), value, true};
}
Source DoubleSource(double value) {
    return {true, kDoublePrecision, 0, 0, value, 0, false};
}

// The precision applies to floating values only; an integer keeps all its digits here.
Decimal Digits(const Source& source, int precision) {
    return source.floating ? FromFloating(source.floatingValue, precision)
                           : FromInteger(source.integer);
}

// Must be asked before digits are made, as FromFloating can only read finite numbers. A nullopt
// means that normal formatting goes on.
std::optional<std::string> NonFinite(const Source& source) {
    if (!source.floating || std::isfinite(source.floatingValue))
        return std::nullopt;
    if (std::isnan(source.floatingValue))
        return std::string("NaN");
    return std::string(source.floatingValue < 0 ? "-Infinity" : "Infinity");
}

std::string Custom(const Source& source, std::string_view format);

// A standard format is one letter and at most two digits ("G", "F2", "D10").
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    // No format means 'G', and a precision of -1 means that none was given, which differs from an
    // explicit 0 for letters such as 'F'.
    if (format.empty()) {
        letter = 'G';
        precision = -1;
        return true;
    }
    const char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')))
        return false;
    // Refusing here sends the text to the custom patterns, so "F100" is read as a pattern and not
    // as a precision of 100.
    if (format.size() > 3)
        return false;
    precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9')
                return false;
            precision = precision * 10 + (format[i] - '0');
        }
    }
    letter = first;
    return true;
}

std::string Standard(const Source& source, char letter, int precision) {
    // Clearing this bit turns an ASCII letter into upper case, which works because ParseStandard
    // lets only letters through. The original case still decides between 'e' and 'E' and the case
    // of hex digits.
    const char upper = static_cast<char>(letter & ~0x20);
    const bool lower = letter != upper;
    const int def = source.defaultPrecision;
    switch (upper) {
        case 'G': {
            if (!source.floating) {
                Decimal number = FromInteger(source.integer);
                // Without a precision an integer prints in full and never in scientific form. With
                // one it may switch: 12345 under "G2" rounds to "12" with pointPos 5 and prints
                // "1.2E+04".
                if (precision <= 0)
                    return Sign(number) + (number.IsZero() ? "0" : IntegerDigits(number));
                RoundSignificant(number, precision);
                return GeneralText(number, precision, true, lower ? 'e' : 'E');
            }
            // Mono rounds to the type's precision first, then to the asked one.
            const int first = precision < def ? def : std::min(def + 2, precision);
            Decimal number = FromFloating(source.floatingValue, first);
            const int effective = precision <= 0 ? def : precision;
            if (precision > 0)
                RoundSignificant(number, precision);
            return GeneralText(number, effective, true, lower ? 'e' : 'E');
        }
        case 'R': {
            if (!source.floating)
                return Standard(source, 'G', -1);
            Decimal number = FromFloating(source.floatingValue, def);
            std::string text = GeneralText(number, def, true, 'E');
            // The short text is kept only if it parses back to the same value; otherwise two more
            // digits are used, 9 for float and 17 for double. A float is compared after narrowing,
            // because the parsed double seldom equals the widened float.
            const double back = std::strtod(text.c_str(), nullptr);
            const bool same = source.isFloat ? static_cast<float>(back) == source.floatValue
                                             : back == source.floatingValue;
            if (same)
                return text;
            number = FromFloating(source.floatingValue, def + 2);
            return GeneralText(number, def + 2, true, 'E');
        }
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            // Digits beyond the type's precision are dropped before the decimals are cut, so
            // 123456789f under "F0" prints "123456800".
            Decimal number = Digits(source, def);
            RoundDecimals(number, decimals);
            return FixedText(number, decimals, upper == 'N');
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            Decimal number = Digits(source, def);
            // Moving the point by two multiplies by 100, so 0.256 prints "25.60 %". Zero must keep
            // pointPos 0, or IntegerDigits would print "00".
            if (!number.IsZero())
                number.pointPos += 2;
            RoundDecimals(number, decimals);
            return FixedText(number, decimals, true) + " %";
        }
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            Decimal number =
                source.floating
                    ? FromFloating(source.floatingValue,
                                   decimals < def ? def : std::min(def + 2, decimals + 1))
                    : FromInteger(source.integer);
            // One digit stands before the point, so "E2" keeps three digits and 12345 prints
            // "1.23E+004".
            RoundSignificant(number, decimals + 1);
            std::string text =
                Sign(number) + std::string(1, number.IsZero() ? '0' : number.digits[0]);
            if (decimals > 0) {
                text.push_back('.');
                for (int i = 1; i <= decimals; ++i)
                    text.push_back(DigitAt(number, i));
            }
            // Read after the rounding, which can raise pointPos: 9.996 under "E2" carries to 10
            // and prints "1.00E+001".
            const int exponent = number.IsZero() ? 0 : number.pointPos - 1;
            return text + ExponentText(exponent, 3, lower ? 'e' : 'E');
        }
        case 'D':
        case 'X': {
            if (source.floating)
                break;
            if (upper == 'D') {
                Decimal number = FromInteger(source.integer);
                std::string digits = number.IsZero() ? "0" : IntegerDigits(number);
                // The precision counts digits and not the sign, so -5 under "D3" prints "-005".
                while (static_cast<int>(digits.size()) < precision)
                    digits.insert(digits.begin(), '0');
                return Sign(number) + digits;
            }
            uint64_t bits = static_cast<uint64_t>(source.integer);
            // A negative 32-bit value was sign-extended to 64 bits; the mask makes -1 print 8 hex
            // digits instead of 16.
            if (source.integerBits == 32)
                bits &= 0xffffffffu;
            char text[24];
            std::snprintf(text, sizeof text, lower ? "%llx" : "%llX",
                          static_cast<unsigned long long>(bits));
            std::string digits = text;
            while (static_cast<int>(digits.size()) < precision)
                digits.insert(digits.begin(), '0');
            return digits;
        }
        default:
            break;
    }
    // Reached by unknown letters and by 'D' or 'X' on a floating value. The retry can't recurse
    // further, as 'G' returns on every path.
    Debug::LogError(std::string("CSharpFormat: unsupported format '") + letter +
                    (precision >= 0 ? std::to_string(precision) : "") + "' for this value");
    return Standard(source, 'G', -1);
}

std::string ToText(const Source& source, std::string_view format) {
    // NaN and the infinities print the same whatever the format is.
    if (auto special = NonFinite(source))
        return *special;
    char letter;
    int precision;
    if (ParseStandard(format, letter, precision))
        return Standard(source, letter, precision);
    return Custom(source, format);
}

// ---- Custom patterns ------------------------------------------------------------------

// Splits at ';' outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view format) {
    // The views point into `format`, which must outlive them. There is at least one section,
    // possibly empty, so the caller may read sections[0] without a check.
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// What one section asks for, counted by Analyse before anything is printed, since Render must know
// the number of slots before it fills the first one.
struct Pattern {
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;  // placeholders from the first '0' to the point
    int decimalPlaceholders = 0;
    int minDecimals = 0;  // up to the last '0' after the point
    // Set by a comma between two integer placeholders.
    bool grouping = false;
    // Commas straight before the point or the end of the integer part; each divides the value by
    // 1000.
    int scaleCommas = 0;
    int percents = 0;
    int perMilles = 0;
};

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Must skip quotes and escapes in the same way as Render, or the counts would not match the slots
// filled there. "#,##0.00" gives four integer placeholders, one required integer digit, two
// required decimals and grouping.
Pattern Analyse(std::string_view section) {
    Pattern pattern;
    bool afterPoint = false;
    bool seenIntegerPlaceholder = false;
    bool seenZero = false;
    int pendingCommas = 0;
    char quote = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        // The sign is several bytes long, so it is matched as a whole before the switch on single
        // characters.
        if (section.substr(i, kPerMille.size()) == kPerMille) {
            ++pattern.perMilles;
            i += kPerMille.size() - 1;
            continue;
        }
        switch (c) {
            case '0':
            case '#':
                if (afterPoint) {
                    ++pattern.decimalPlaceholders;
                    if (c == '0')
                        pattern.minDecimals = pattern.decimalPlaceholders;
                } else {
                    // A comma's meaning is known only from what follows it. Another integer
                    // placeholder makes it a grouping comma, while the point or the end makes it a
                    // scaling one, so commas wait in pendingCommas until then.
                    if (pendingCommas > 0 && seenIntegerPlaceholder)
                        pattern.grouping = true;
                    pendingCommas = 0;
                    ++pattern.integerPlaceholders;
                    seenIntegerPlaceholder = true;
                    if (c == '0')
                        seenZero = true;
                    // Once a '0' was seen, a '#' counts as required too, so "0##" pads 5 to "005".
                    if (seenZero)
                        ++pattern.minIntegerDigits;
                }
                break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    if (seenIntegerPlaceholder)
                        pattern.scaleCommas = pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case ',':
                if (!afterPoint && seenIntegerPlaceholder)
                    ++pendingCommas;
                break;
            case '%':
                ++pattern.percents;
                break;
            default:
                break;
        }
    }
    // Without a point the end of the section closes the integer part, so "0,," still scales by a
    // million.
    if (!afterPoint && seenIntegerPlaceholder)
        pattern.scaleCommas = pendingCommas;
    return pattern;
}

Decimal Scaled(Decimal number, const Pattern& pattern) {
    if (!number.IsZero()) {
        // Each sign or comma is a shift by powers of ten. 1234567 under "0,," goes from pointPos 7
        // to 1 and prints "1". The rounding comes after the shift because the decimals belong to
        // the scaled value.
        number.pointPos += 2 * pattern.percents + 3 * pattern.perMilles - 3 * pattern.scaleCommas;
    }
    RoundDecimals(number, pattern.decimalPlaceholders);
    return number;
}

// Walks the section a second time, copying literals and filling slots with digits. `number` must
// come from Scaled with the same pattern, as nothing is rounded here.
std::string Render(const Decimal& number, std::string_view section, const Pattern& pattern,
                   bool withSign) {
    std::string integer = IntegerDigits(number);
    while (static_cast<int>(integer.size()) < pattern.minIntegerDigits)
        integer.insert(integer.begin(), '0');
    // Starts from the required decimals and extends to the last optional slot with a non-zero
    // digit: 1.25 under "0.0##" gets two decimals, and the third slot stays empty.
    int fractionCount = pattern.minDecimals;
    for (int i = pattern.decimalPlaceholders; i > fractionCount; --i) {
        if (DigitAt(number, number.pointPos + i - 1) != '0') {
            fractionCount = i;
            break;
        }
    }

    std::string text = withSign ? Sign(number) : "";
    const int length = static_cast<int>(integer.size());
    // Can be negative, in which case the first slots stay empty: 5 under "###" has an excess of
    // -2, and only the third slot prints.
    const int excess = length - pattern.integerPlaceholders;  // digits before the first slot
    int integerSlot = 0;
    int decimalSlot = 0;
    bool afterPoint = false;
    auto emitIntegerDigit = [&](int index) {
        text.push_back(integer[static_cast<size_t>(index)]);
        const int right = length - index - 1;
        // Separators follow the count of digits to the right, not the places of the commas in the
        // pattern.
        if (pattern.grouping && right > 0 && right % 3 == 0)
            text.push_back(',');
    };
    char quote = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                text.push_back(c);
            }
            continue;
        }
        if (c == '\\') {
            if (i + 1 < section.size())
                text.push_back(section[++i]);
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        switch (c) {
            case '0':
            case '#':
                if (afterPoint) {
                    if (decimalSlot < fractionCount) {
                        text.push_back(DigitAt(number, number.pointPos + decimalSlot));
                    }
                    ++decimalSlot;
                } else {
                    const int index = excess + integerSlot;
                    if (integerSlot == 0) {
                        // The first slot also takes the digits that have no slot of their own:
                        // 12345 under "0-00" has an excess of 2, so it prints "123" here and the
                        // result is "123-45".
                        for (int j = 0; j <= index && j < length; ++j)
                            emitIntegerDigit(j);
                    } else if (index >= 0) {
                        emitIntegerDigit(index);
                    }
                    ++integerSlot;
                }
                break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    if (pattern.integerPlaceholders == 0) {
                        // "#.##" style with no integer slot still needs its digits.
                        for (int j = 0; j < length; ++j)
                            emitIntegerDigit(j);
                    }
                    // With no decimals to show the point goes too, so 5 under "0.##" prints "5".
                    if (fractionCount > 0)
                        text.push_back('.');
                } else {
                    text.push_back(c);
                }
                break;
            // Commas have done their work through `pattern` and are not copied.
            case ',':
                break;
            default:
                text.push_back(c);
        }
    }
    return text;
}

// The first section serves as the default, the second negative values and the third zero. Sections
// beyond the third are logged and ignored. Non-finite values must be handled by the caller.
std::string Custom(const Source& source, std::string_view format) {
    const auto sections = Sections(format);
    if (sections.size() > 3) {
        Debug::LogError("CSharpFormat: more than three sections in '" + std::string(format) + "'");
    }
    Decimal number = Digits(source, source.defaultPrecision);
    std::string_view section = sections[0];
    bool withSign = true;
    // An empty second section leaves negative values to the first one, which then prints the minus
    // sign.
    if (number.negative && !number.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        withSign = false;  // the negative section carries its own sign, if any
    }
    Pattern pattern = Analyse(section);
    Decimal scaled = Scaled(number, pattern);
    // Tests the value after scaling and rounding, so 0.001 under "0.00;-0.00;none" prints "none".
    // The pattern is analysed again because the slots of the third section differ.
    if (scaled.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
        pattern = Analyse(section);
        scaled = Scaled(Decimal{}, pattern);
        withSign = false;
    }
    return Render(scaled, section, pattern, withSign);
}

std::string Aligned(std::string text, int alignment) {
    // Width in characters: count UTF-8 lead bytes only.
    int width = 0;
    for (unsigned char c : text)
        width += (c & 0xC0) != 0x80;
    // A positive alignment pads on the left and a negative one on the right. Text that is already
    // wider is returned whole, not cut.
    const int padding = std::abs(alignment) - width;
    if (padding <= 0)
        return text;
    if (alignment > 0)
        return std::string(static_cast<size_t>(padding), ' ') + text;
    return text + std::string(static_cast<size_t>(padding), ' ');
}

std::string FixedFormat(int decimals) {
    std::string format = "F";
    // The clamp keeps the number to two digits, the most that ParseStandard accepts.
    return format.append(std::to_string(std::clamp(decimals, 0, 99)));
}

}  // namespace

// The format affects numbers only; booleans and strings ignore it.
std::string FormatArg::ToString(std::string_view format) const {
    switch (kind_) {
        case Kind::Integer:
            return ToText(IntegerSource(integer_, integerBits_), format);
        case Kind::Float:
            return ToText(FloatSource(float_), format);
        case Kind::Double:
            return ToText(DoubleSource(double_), format);
        case Kind::Bool:
            return integer_ ? "True" : "False";
        case Kind::String:
            return std::string(string_);
    }
    return {};
}

std::string CSharpFormat::FormatFloat(float value) {
    return ToText(FloatSource(value), "");
}
std::string CSharpFormat::FormatDouble(double value) {
    return ToText(DoubleSource(value), "");
}

std::string CSharpFormat::ToString(int value, std::string_view format) {
    return ToText(IntegerSource(value, 32), format);
}
std::string CSharpFormat::ToString(int64_t value, std::string_view format) {
    return ToText(IntegerSource(value, 64), format);
}
std::string CSharpFormat::ToString(float value, std::string_view format) {
    return ToText(FloatSource(value), format);
}
std::string CSharpFormat::ToString(double value, std::string_view format) {
    return ToText(DoubleSource(value), format);
}

// The FormatCustom overloads skip ParseStandard, so a pattern such as "D2" is read as literal text
// and not as a standard format.
std::string CSharpFormat::FormatCustom(int value, std::string_view pattern) {
    return Custom(IntegerSource(value, 32), pattern);
}
std::string CSharpFormat::FormatCustom(int64_t value, std::string_view pattern) {
    return Custom(IntegerSource(value, 64), pattern);
}
std::string CSharpFormat::FormatCustom(float value, std::string_view pattern) {
    const Source source = FloatSource(value);
    // Needed here because this path goes round ToText, which makes the same check for the other
    // calls.
    if (auto special = NonFinite(source))
        return *special;
    return Custom(source, pattern);
}
std::string CSharpFormat::FormatCustom(double value, std::string_view pattern) {
    const Source source = DoubleSource(value);
    if (auto special = NonFinite(source))
        return *special;
    return Custom(source, pattern);
}

// An integer gets zeros as decimals: 5 with two decimals gives "5.00".
std::string CSharpFormat::FormatFixed(int value, int decimals) {
    return ToString(value, FixedFormat(decimals));
}
std::string CSharpFormat::FormatFixed(float value, int decimals) {
    return ToString(value, FixedFormat(decimals));
}
std::string CSharpFormat::FormatFixed(double value, int decimals) {
    return ToString(value, FixedFormat(decimals));
}

// Expands "{index,alignment:format}" items; `args` must hold `count` elements. A bad item is
// logged and copied as it stands, so the rest of the string is still formatted.
std::string CSharpFormat::FormatList(std::string_view format, const FormatArg* args, size_t count) {
    std::string out;
    size_t i = 0;
    auto bad = [&](size_t from, size_t to, const char* why) {
        Debug::LogError("CSharpFormat: " + std::string(why) + " in format string '" +
                        std::string(format) + "'");
        out.append(format.substr(from, to - from));
    };
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
            } else {
                bad(i, i + 1, "unmatched '}'");
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Doubled braces must be caught before the search for '}', or "{{" would be taken for the
        // start of an item.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // The item ends at the first '}', so its format can't contain one, even in quotes.
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            bad(i, format.size(), "unclosed '{'");
            break;
        }
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view itemFormat =
            colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        // The comma is looked for only before the colon, so that the one in "{0:#,##0}" belongs to
        // the format and is not taken for an alignment.
        const size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        size_t index = 0;
        bool valid = !indexText.empty();
        for (char d : indexText) {
            if (d == ' ')
                continue;
            if (d < '0' || d > '9')
                valid = false;
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        int alignment = 0;
        if (valid && comma != std::string_view::npos) {
            const std::string alignText(head.substr(comma + 1));
            char* end = nullptr;
            alignment = static_cast<int>(std::strtol(alignText.c_str(), &end, 10));
            // If strtol stops where it started, no number was read and the item is refused.
            if (alignText.empty() || end == alignText.c_str())
                valid = false;
        }
        if (!valid) {
            bad(i, close + 1, "bad format item");
        } else if (index >= count) {
            bad(i, close + 1, "argument index out of range");
        } else {
            // "{0,6:F1}" with 2.25 formats to "2.3" first and is then padded with three spaces on
            // the left.
            out += Aligned(args[index].ToString(itemFormat), alignment);
        }
        i = close + 1;
    }
    return out;
}

}  // namespace engine
