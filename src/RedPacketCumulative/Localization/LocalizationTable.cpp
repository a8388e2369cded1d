/*
 * Parses text tables and prepares stored texts for display. AddRows cuts the content into lines,
 * SplitCsvLine cuts a line into cells, and the key goes into the map with the one cell of the
 * chosen language. Display and Fill then turn a stored text into what the label shows; Display
 * also writes expanded line breaks back into the map's entry.
 */
#include "RedPacketCumulative/Localization/LocalizationTable.h"

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/Arabic/ArabicFixer.h"

namespace RedPacketCumulative {

namespace {

bool IsCellEnd(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// The quoted cell at text[start] ('"'): one or more of (a character other than '"', or
// "") and a closing '"', as a backtracking matcher takes it. Sets `inner` and `end` (one
// past the closing quote) and returns true on a match.
bool MatchQuoted(std::string_view text, size_t start, std::string_view& inner, size_t& end) {
    size_t i = start + 1;
    // Counts the characters and doubled quotes taken so far; a match needs at least one.
    size_t tokens = 0;
    size_t lastPairAt = std::string_view::npos;
    size_t tokensBeforeLastPair = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            ++i;
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            lastPairAt = i;
            tokensBeforeLastPair = tokens;
            i += 2;
        } else {
            break;
        }
        ++tokens;
    }
    if (i < text.size()) {  // stopped at a lone quote: it closes the cell
        // A cell of just two quotes has no content and does not match, so SplitCsvLine takes it as
        // a plain run and keeps both quotes.
        if (tokens == 0)
            return false;
        // For "a,b" in quotes the closing quote is at start + 4, so `inner` is a,b and `end` is
        // start + 5.
        inner = text.substr(start + 1, i - start - 1);
        end = i + 1;
        return true;
    }
    // Ran to the end: giving back the last doubled quote lets its first half close it.
    if (lastPairAt == std::string_view::npos || tokensBeforeLastPair == 0)
        return false;
    // Take a line of a quote, the letter a and two more quotes: the pair is at 2, so `inner` is a
    // and `end` is 3. The last quote is left over and becomes a cell of its own.
    inner = text.substr(start + 1, lastPairAt - start - 1);
    end = lastPairAt + 1;
    return true;
}

}  // namespace

std::vector<std::string> LocalizationTable::SplitCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    size_t position = 0;
    while (position < line.size()) {
        std::string_view cell;
        size_t end = position;
        // In "a,,b" the second comma is met here at position 2: the cell is empty, the comma is
        // consumed below and the scan goes on at 3.
        if (IsCellEnd(line[position])) {
            // An empty cell; `end` stays put.
        } else if (line[position] == '"' && MatchQuoted(line, position, cell, end)) {
        } else {
            while (end < line.size() && !IsCellEnd(line[end]))
                ++end;
            cell = line.substr(position, end - position);
        }
        // Without a comma right after a closing quote, the text that follows starts a new cell: a
        // quoted a followed by b,c gives a, b and c.
        if (end < line.size() && line[end] == ',')
            ++end;
        cells.emplace_back(cell);
        // An empty match (at a line break) moves on by one character.
        position = end == position ? position + 1 : end;
    }
    return cells;
}

void LocalizationTable::AddRows(std::string_view content, size_t column, LocalizationMap& table) {
    size_t start = 0;
    // When no line feed is left, `end` is the content's size and `start` becomes one more, which
    // ends the loop.
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        std::string_view line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        std::vector<std::string> cells = SplitCsvLine(line);
        std::string key = cells.empty() ? std::string() : cells[0];
        std::string reason;
        // Guards the access to cells[column] below. The row "k,a," has two cells, as its last
        // comma adds none, so it is too short for column 2.
        if (cells.size() <= column)
            reason = "the row has " + std::to_string(cells.size()) + " cells, the language needs " +
                     std::to_string(column + 1);
        else if (table.find(key) != table.end())
            reason = "the key \"" + key + "\" is already in the table";
        if (!reason.empty()) {
            engine::Debug::LogError(key + "\n" + reason);
            throw LocalizationError("text table row \"" + key + "\": " + reason);
        }
        table.emplace(std::move(key), std::move(cells[column]));
    }
}

void LocalizationTable::ExpandLineBreaks(std::string& stored) {
    if (stored.find("\\n") != std::string::npos)
        stored = ReplaceAll(std::move(stored), "\\n", "\n");
}

// Searches the source text and resumes after the match, so a `to` that contains `from` is not
// expanded again and the loop ends. "aXXXXb" with "XXX" replaced by "5" gives "a5Xb".
std::string LocalizationTable::ReplaceAll(std::string text, std::string_view from,
                                          std::string_view to) {
    if (from.empty())
        return text;
    size_t at = text.find(from);
    if (at == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (; at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::string LocalizationTable::Display(std::string* stored, bool arabic,
                                       std::string_view notFound) {
    if (!stored)
        return std::string(notFound);
    ExpandLineBreaks(*stored);
    // Works on a copy; of the conversions here, only the line breaks are kept in the table.
    std::string text = ReplaceAll(*stored, "*", "email");
    // Shaping comes last, so that it sees the text with its line breaks and "email" already in
    // place.
    if (arabic)
        text = KozuGames::Arabic::ArabicFixer::Fix(text, false, false);
    return text;
}

std::string LocalizationTable::Fill(const std::string* stored, std::string_view XXX,
                                    std::optional<std::string_view> YYY,
                                    std::string_view notFound) {
    if (!stored)
        return std::string(notFound);
    // An empty `XXX` removes the marker here, whereas LabelFill leaves it standing.
    std::string text = ReplaceAll(*stored, "XXX", XXX);
    // Runs on the result of the first replacement, so a "YYY" brought in by the `XXX` value is
    // replaced as well. "XXX of YYY" with 2 and 5 gives "2 of 5".
    return YYY ? ReplaceAll(std::move(text), "YYY", *YYY) : text;
}

}  // namespace RedPacketCumulative
