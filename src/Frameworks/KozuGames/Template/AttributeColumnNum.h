// Marks a field of a record type with the zero-based column it is read from. A record
// type lists its fields once, e.g.
//   static std::vector<AttributeColumnNum> Columns() {
//       return {{1, &TestObject::level}, {2, &TestObject::rewards}};
//   }
// Supported field types: int, float, std::string, std::vector<int>, std::vector<float>
// and std::vector<std::string>; any other type does not compile.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Frameworks/KozuGames/Template/CellConversion.h"
#include "Frameworks/KozuGames/Template/TemplateObject.h"

namespace KozuGames::Template {

class AttributeColumnNum {
  public:
    template <class Record, class Field>
    AttributeColumnNum(int col, Field Record::*field);

    int col() const { return col_; }
    // What the cell must hold, for error messages ("a whole number").
    const char* expected() const { return expected_; }
    // Stores the converted cell in the field of `record`, which must be of the record
    // type this column was declared for. False when the cell does not parse.
    bool Assign(TemplateObject& record, std::string_view cell) const {
        return assign_(record, cell);
    }

  private:
    int col_;
    const char* expected_;
    std::function<bool(TemplateObject&, std::string_view)> assign_;
};

template <class Record, class Field>
AttributeColumnNum::AttributeColumnNum(int col, Field Record::*field) : col_(col) {
    static_assert(std::is_base_of_v<TemplateObject, Record>,
                  "columns belong to record types derived from TemplateObject");
    static_assert(std::is_same_v<Field, int> || std::is_same_v<Field, float> ||
                      std::is_same_v<Field, std::string> ||
                      std::is_same_v<Field, std::vector<int>> ||
                      std::is_same_v<Field, std::vector<float>> ||
                      std::is_same_v<Field, std::vector<std::string>>,
                  "unsupported template field type");
    if constexpr (std::is_same_v<Field, int>)
        expected_ = "a whole number";
    else if constexpr (std::is_same_v<Field, float>)
        expected_ = "a number";
    else
        expected_ = "text";
    assign_ = [field](TemplateObject& record, std::string_view cell) {
        return ConvertCell(cell, static_cast<Record&>(record).*field);
    };
}

}  // namespace KozuGames::Template
