/*
 * Turns the text of table cells into numbers, strings and lists. Scalar cells go through strict
 * parsing, whose failure stops the table's load, while list cells are split at '|' and a numeric
 * piece that does not parse becomes 0. The decimal parsers peel white space and signs off the
 * view, then share one std::from_chars call for the bare digits. The parsers write their output
 * only on success, so a failed call leaves the caller's value as it was.
 */
#include "Frameworks/KozuGames/Template/CellConversion.h"

#include <charconv>
#include <system_error>

namespace KozuGames::Template {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number with optional surrounding white space and one leading sign.
bool ParseWhole(std::string_view text, int& out) {
    text = TrimWhiteSpace(text);
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped here. The digit
    // check keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || !IsDigit(text.front()))
            return false;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects leftovers such as "12a" or "1.5", and the error check rejects numbers
    // outside the range of int.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

// The digits of a decimal number without its sign: "1.5", ".5", "3e2", "inf".
bool ParseUnsignedDecimal(std::string_view text, float& out) {
    // The callers have already taken one sign off. Without this check from_chars would accept a
    // second minus, and "--5" would come out as 5.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return false;
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

// Surrounding white space and one leading sign.
bool ParseDecimal(std::string_view text, float& out) {
    text = TrimWhiteSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    float value = 0;
    if (!ParseUnsignedDecimal(text, value))
        return false;
    out = negative ? -value : value;
    return true;
}

// Any number style: white space, a leading or trailing sign, parentheses for a negative
// number and the neutral currency sign.
bool ParseAnyStyleDecimal(std::string_view text, float& out) {
    // The sign takes two bytes in UTF-8, so it is matched and removed as a string, not as a char.
    static constexpr std::string_view kCurrencySign = "\xC2\xA4";  // U+00A4
    text = TrimWhiteSpace(text);
    bool negative = false;
    // Parentheses count as one minus, so "(2.5)" gives -2.5.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = TrimWhiteSpace(text.substr(1, text.size() - 2));
    }
    if (text.starts_with(kCurrencySign))
        text = TrimWhiteSpace(text.substr(kCurrencySign.size()));
    else if (text.ends_with(kCurrencySign))
        text = TrimWhiteSpace(text.substr(0, text.size() - kCurrencySign.size()));
    // A minus flips the flag instead of setting it, so "(-3)" gives 3 and "(+3)" gives -3. Just
    // one sign is removed: "-3-" leaves "3-", which does not parse.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = negative != (text.front() == '-');
        text = TrimWhiteSpace(text.substr(1));
    } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        negative = negative != (text.back() == '-');
        text = TrimWhiteSpace(text.substr(0, text.size() - 1));
    }
    float value = 0;
    if (!ParseUnsignedDecimal(text, value))
        return false;
    out = negative ? -value : value;
    return true;
}

}  // namespace

// The result is a view into the caller's characters and is empty when the text is all white space.
std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The pieces are views into `text` and are valid only as long as its characters. N separators give
// N + 1 pieces, so "1||2" yields "1", "" and "2".
std::vector<std::string_view> SplitCells(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool ConvertCell(std::string_view cell, int& out) {
    // Only a cell without any characters means -1; a cell of blanks goes to ParseWhole and fails.
    if (cell.empty()) {
        out = -1;
        return true;
    }
    return ParseWhole(cell, out);
}

bool ConvertCell(std::string_view cell, float& out) {
    if (cell.empty()) {
        out = -1;
        return true;
    }
    if (cell.find('%') == std::string_view::npos)
        return ParseDecimal(cell, out);
    // Percent signs are dropped wherever they stand, and the rest is divided by 100 once.
    std::string withoutPercent;
    for (char c : cell) {
        if (c != '%')
            withoutPercent += c;
    }
    float percent = 0;
    if (!ParseDecimal(withoutPercent, percent))
        return false;
    out = percent / 100.0f;
    return true;
}

bool ConvertCell(std::string_view cell, std::vector<int>& out) {
    out.clear();
    for (std::string_view part : SplitCells(cell, '|')) {
        int value = 0;
        // A bad piece keeps its place as 0, so "3|x|5" gives 3, 0, 5. An empty cell is one empty
        // piece and gives a list holding a single 0.
        out.push_back(ParseWhole(part, value) ? value : 0);
    }
    return true;
}

bool ConvertCell(std::string_view cell, std::vector<float>& out) {
    out.clear();
    for (std::string_view part : SplitCells(cell, '|')) {
        float value = 0;
        out.push_back(ParseAnyStyleDecimal(part, value) ? value : 0.0f);
    }
    return true;
}

bool ConvertCell(std::string_view cell, std::vector<std::string>& out) {
    out.clear();
    for (std::string_view part : SplitCells(cell, '|'))
        out.emplace_back(part);
    return true;
}

bool ConvertCell(std::string_view cell, std::string& out) {
    out.assign(cell);
    return true;
}

}  // namespace KozuGames::Template
