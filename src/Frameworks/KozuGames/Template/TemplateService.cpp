/*
 * Parses text tables into maps of records by id and looks records up in them. Load works from a
 * description of the record type, made of a factory and a column list, so it never names the
 * concrete type. Rows collect in a local map that joins _tables only after the last one has
 * passed, so a failed load leaves the service unchanged and can be tried again. Lookups go through
 * LoadedTable, which logs and returns null for a type without a table.
 */
#include "Frameworks/KozuGames/Template/TemplateService.h"

#include "Engine/Core/Debug.h"
#include "Engine/Resources/Resources.h"
#include "Frameworks/KozuGames/Template/CellConversion.h"

namespace KozuGames::Template {

namespace {

// Splits text into lines at "\n", "\r\n" or a lone "\r", the way a text reader does.
class LineReader {
  public:
    // Keeps only a view, so the text must outlive the reader.
    explicit LineReader(std::string_view text) : rest_(text) {}

    // Empty lines are returned as such, but a line break at the very end adds no further line:
    // "a\n" yields just "a".
    bool Next(std::string_view& line) {
        if (rest_.empty())
            return false;
        const size_t end = rest_.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            line = rest_;
            rest_ = {};
            return true;
        }
        line = rest_.substr(0, end);
        size_t skip = 1;
        // Both characters of "\r\n" are skipped together; otherwise the '\n' would come back as an
        // empty line and end Load's row loop early.
        if (rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n')
            skip = 2;
        rest_.remove_prefix(end + skip);
        return true;
    }

  private:
    std::string_view rest_;
};

void LogLoadError(const std::string& path, int lineNumber, const std::string& problem) {
    engine::Debug::LogError("Template table " + path + ", line " + std::to_string(lineNumber) +
                            ": " + problem + "; the table is not loaded");
}

}  // namespace

TemplateService& TemplateService::Instance() {
    static TemplateService instance;
    return instance;
}

std::string TemplateService::TablePath(std::string_view fullTypeName) {
    static constexpr std::string_view kObject = "Object";
    std::string name(fullTypeName);
    // The search resumes at the erased position, so a repeat that moves up into the gap is found
    // too. "KozuGames.Template.TestObject" becomes "KozuGames.Template.Test" and then "Data/Test".
    for (size_t at = name.find(kObject); at != std::string::npos; at = name.find(kObject, at))
        name.erase(at, kObject.size());
    const size_t dot = name.rfind('.');
    return "Data/" + (dot == std::string::npos ? name : name.substr(dot + 1));
}

bool TemplateService::Load(RecordType recordType) {
    const std::string path = TablePath(recordType.fullName);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Template table " + path + " for " + recordType.fullName +
                                " is missing; the table is not loaded");
        return false;
    }
    // The id comes first, then the record type's own fields.
    std::vector<AttributeColumnNum> columns;
    columns.reserve(recordType.columns.size() + 1);
    columns.emplace_back(0, &TemplateObject::id);
    for (AttributeColumnNum& column : recordType.columns)
        columns.push_back(std::move(column));

    Table table;
    // The lines and cells below are views into `text`, which stays alive until Load returns.
    LineReader reader(*text);
    std::string_view line;
    int lineNumber = 1;
    reader.Next(line);  // the header
    while (reader.Next(line)) {
        ++lineNumber;
        if (line.empty() || TrimWhiteSpace(line).size() < 2)
            break;
        const std::vector<std::string_view> cells = SplitCells(line, ',');
        RecordPtr record = recordType.make();
        for (const AttributeColumnNum& column : columns) {
            // Columns are zero-based, so a row of two cells serves columns 0 and 1. Surplus cells
            // are ignored.
            if (column.col() < 0 || static_cast<size_t>(column.col()) >= cells.size()) {
                LogLoadError(path, lineNumber,
                             "the row has " + std::to_string(cells.size()) +
                                 " cells and no column " + std::to_string(column.col()));
                return false;
            }
            const std::string_view cell = cells[static_cast<size_t>(column.col())];
            // Assign casts the record to the type its column was declared for, so make and columns
            // must describe the same type; LoadData builds both from T.
            if (!column.Assign(*record, cell)) {
                LogLoadError(path, lineNumber,
                             "column " + std::to_string(column.col()) + " holds \"" +
                                 std::string(cell) + "\", not " + column.expected());
                return false;
            }
        }
        record->PatchUp();
        // Read after PatchUp, so an id changed there becomes the key. The copy is needed because
        // the error message below uses it after the record has been moved.
        const int id = record->id;
        if (!table.emplace(id, std::move(record)).second) {
            LogLoadError(path, lineNumber, "id " + std::to_string(id) + " appears twice");
            return false;
        }
    }
    _tables.emplace(recordType.type, std::move(table));
    return true;
}

const TemplateService::Table* TemplateService::LoadedTable(std::type_index type,
                                                           const char* fullName) const {
    auto it = _tables.find(type);
    if (it == _tables.end()) {
        engine::Debug::LogError(std::string("The data is not loaded yet ==>  ") + fullName);
        return nullptr;
    }
    // The pointer stays valid while other tables are added, since std::map does not move its
    // elements, but not past Clear.
    return &it->second;
}

// The caller shares ownership, so a record it holds survives Clear.
std::shared_ptr<const TemplateObject> TemplateService::Find(std::type_index type,
                                                            const char* fullName, int id) const {
    const Table* table = LoadedTable(type, fullName);
    if (!table)
        return nullptr;
    auto it = table->find(id);
    if (it == table->end()) {
        engine::Debug::LogError(std::string("No data of this section ==>  ") + fullName + "    " +
                                std::to_string(id));
        return nullptr;
    }
    return it->second;
}

}  // namespace KozuGames::Template
