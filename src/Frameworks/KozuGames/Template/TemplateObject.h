// The base of every record of a template table: a read-only row of a comma-separated
// data resource, indexed by its id (column 0). Record types live in KozuGames::Template
// or their own namespace; each one declares, because C++ has no reflection:
//   static constexpr const char* kTypeName = "KozuGames.Template.TestObject";  // full name
//   static std::vector<AttributeColumnNum> Columns();  // its own fields and their columns
// The full name gives the table's resource path (see TemplateService::TablePath).
#pragma once

namespace KozuGames::Template {

class TemplateObject {
  public:
    virtual ~TemplateObject() = default;

    // Called once after the row has filled the fields, so a record type can derive
    // further values from them.
    virtual void PatchUp() {}

    int id = 0;  // column 0
};

}  // namespace KozuGames::Template
