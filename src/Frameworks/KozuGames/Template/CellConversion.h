// Converts one cell of a template table into a field value. Numbers are read the same
// way on every machine (std::from_chars, never the C locale). Each function answers
// false only when the cell cannot be stored, which makes the table's load fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KozuGames::Template {

// Empty: -1; otherwise a whole number (surrounding white space and a sign allowed).
bool ConvertCell(std::string_view cell, int& out);
// Empty: -1; "12.5%": 0.125; otherwise a decimal number ("1.5", "-2", "3e2").
bool ConvertCell(std::string_view cell, float& out);
// Parts split at '|', each a whole number or 0 when it does not parse. Never fails.
bool ConvertCell(std::string_view cell, std::vector<int>& out);
// Parts split at '|', each a number in any style ("(2.5)", "3-", " +1e2 ") or 0.
bool ConvertCell(std::string_view cell, std::vector<float>& out);
// Parts split at '|', unchanged.
bool ConvertCell(std::string_view cell, std::vector<std::string>& out);
// The cell unchanged.
bool ConvertCell(std::string_view cell, std::string& out);

// The pieces of `text` between the separators (one empty piece for empty text).
std::vector<std::string_view> SplitCells(std::string_view text, char separator);
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace KozuGames::Template
