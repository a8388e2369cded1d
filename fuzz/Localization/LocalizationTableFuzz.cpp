// Arbitrary text as a table row and as a whole table. Each row's cells must be what the
// cell pattern gives (checked against std::regex on short rows), and building a table
// either succeeds or stops with LocalizationError, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "RedPacketCumulative/Localization/LocalizationTable.h"

using RedPacketCumulative::LocalizationError;
using RedPacketCumulative::LocalizationMap;
using RedPacketCumulative::LocalizationTable;

namespace {

// The cell pattern with a backtracking engine, stepping past an empty match by one
// character as the table's original regex library does.
std::vector<std::string> ReferenceCells(const std::string& line) {
    static const std::regex kCell("(?:(?=[,\\r\\n]+)|\"((?:[^\"]|\"\")+)\"|([^,\\r\\n]+)),?");
    std::vector<std::string> cells;
    size_t position = 0;
    while (position < line.size()) {
        std::smatch match;
        auto begin = line.begin() + static_cast<std::ptrdiff_t>(position);
        if (!std::regex_search(begin, line.end(), match, kCell))
            break;
        cells.push_back(match[1].matched ? match[1].str() : match[2].str());
        size_t start = position + static_cast<size_t>(match.position(0));
        size_t end = start + static_cast<size_t>(match.length(0));
        position = end == start ? start + 1 : end;
    }
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> cells = LocalizationTable::SplitCsvLine(text);
    size_t total = 0;
    for (const auto& cell : cells)
        total += cell.size();
    if (total > text.size())
        std::abort();
    if (text.size() <= 64 && cells != ReferenceCells(text))
        std::abort();

    LocalizationMap table;
    try {
        LocalizationTable::AddRows(text, 1 + (size % 3), table);
    } catch (const LocalizationError&) {
    }
    if (table.size() > static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1)
        std::abort();
    return 0;
}
