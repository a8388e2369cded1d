// Loads read-only data tables from comma-separated text resources into typed records,
// indexed by id, and serves them by id. A record type T derives from TemplateObject and
// declares T::kTypeName and T::Columns() (see TemplateObject.h). Its table is the text
// resource "Data/" + the short type name without "Object" (TestObject: "Data/Test"):
// a header line, then one row per line, cells split at ','. Reading stops at an empty
// line, at a line shorter than 2 characters once trimmed, or at the end of the text.
// A duplicate id, a row without a field's column or a number cell that does not parse
// fails the load: it is logged with the table, line and column, and nothing is kept.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Frameworks/KozuGames/Template/AttributeColumnNum.h"
#include "Frameworks/KozuGames/Template/TemplateObject.h"

namespace KozuGames::Template {

class TemplateService {
  public:
    static TemplateService& Instance();

    // Reads and parses T's table unless it is loaded already. True when it is loaded.
    template <class T>
    bool LoadData();
    // The record with that id; null (and an error line) before loading or for an
    // unknown id.
    template <class T>
    std::shared_ptr<const T> Get(int id);
    // A new map of every record; none (and an error line) before loading.
    template <class T>
    std::optional<std::map<int, std::shared_ptr<const T>>> GetAll();
    // The number of records; 0 before loading.
    template <class T>
    int GetDataCount();

    // "Data/" + the last dot-separated part of the full name once every "Object" is gone.
    static std::string TablePath(std::string_view fullTypeName);
    // Forgets every table (tests).
    void Clear() { _tables.clear(); }

  private:
    using RecordPtr = std::shared_ptr<TemplateObject>;
    using Table = std::map<int, RecordPtr>;
    struct RecordType {
        std::type_index type;
        const char* fullName;
        std::function<RecordPtr()> make;
        std::vector<AttributeColumnNum> columns;
    };

    template <class T>
    static void CheckRecordType() {
        static_assert(std::is_base_of_v<TemplateObject, T>, "records derive from TemplateObject");
    }
    bool Load(RecordType recordType);
    // The loaded table, or null after logging that it is not loaded.
    const Table* LoadedTable(std::type_index type, const char* fullName) const;
    std::shared_ptr<const TemplateObject> Find(std::type_index type, const char* fullName,
                                               int id) const;

    std::map<std::type_index, Table> _tables;
};

template <class T>
bool TemplateService::LoadData() {
    CheckRecordType<T>();
    if (_tables.count(typeid(T)) != 0)
        return true;
    return Load({typeid(T), T::kTypeName, [] { return std::make_shared<T>(); }, T::Columns()});
}

template <class T>
std::shared_ptr<const T> TemplateService::Get(int id) {
    CheckRecordType<T>();
    return std::static_pointer_cast<const T>(Find(typeid(T), T::kTypeName, id));
}

template <class T>
std::optional<std::map<int, std::shared_ptr<const T>>> TemplateService::GetAll() {
    CheckRecordType<T>();
    const Table* table = LoadedTable(typeid(T), T::kTypeName);
    if (!table)
        return std::nullopt;
    std::map<int, std::shared_ptr<const T>> records;
    for (const auto& [id, record] : *table)
        records.emplace(id, std::static_pointer_cast<const T>(record));
    return records;
}

template <class T>
int TemplateService::GetDataCount() {
    CheckRecordType<T>();
    auto it = _tables.find(typeid(T));
    return it == _tables.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace KozuGames::Template
