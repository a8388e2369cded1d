// The row format of the text tables: one row per line, comma-separated cells, cell 0 the
// key and cell n + 1 the text for language n. A cell may be wrapped in double quotes to
// hold commas (a doubled quote inside stays doubled); an empty cell between two commas is
// an empty text; a comma at the very end of a line adds no cell. In a stored text the two
// characters backslash and 'n' stand for a line break, and '*' is shown as "email".
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace RedPacketCumulative {

using LocalizationMap = std::map<std::string, std::string, std::less<>>;

// A table that cannot be built: the lookup that needed it, and the action that asked for
// the text, stop here (the engine logs it with the hook that threw).
class LocalizationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LocalizationTable {
  public:
    LocalizationTable() = delete;

    // The cells of one row: each is an empty cell before a comma, line feed or carriage
    // return; the inside of a quoted cell; or a run without comma, carriage return and
    // line feed. A following comma is consumed with the cell.
    static std::vector<std::string> SplitCsvLine(std::string_view line);

    // Adds key -> cell `column` for every non-empty line of `content` (lines split at '\n',
    // one trailing '\r' dropped). A line with too few cells or a key already present is
    // logged (its first cell, a line break, the reason) and throws LocalizationError; the
    // rows added before it stay in `table`.
    static void AddRows(std::string_view content, size_t column, LocalizationMap& table);

    // Turns every backslash-n of `stored` into a line break (in place, so it is done once).
    static void ExpandLineBreaks(std::string& stored);
    // Every `from` in `text` replaced by `to` (an empty `from` changes nothing).
    static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

    // What both tables show for a stored text (null: `notFound`): line breaks expanded in
    // place, every "*" read as "email", shaped for right-to-left display when `arabic`.
    static std::string Display(std::string* stored, bool arabic, std::string_view notFound);
    // The stored text with "XXX" (and "YYY" when given) replaced; `notFound` for null.
    static std::string Fill(const std::string* stored, std::string_view XXX,
                            std::optional<std::string_view> YYY, std::string_view notFound);
};

}  // namespace RedPacketCumulative
