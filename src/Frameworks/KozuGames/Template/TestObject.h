// The framework's sample record type: the table "Data/Test" with an id and a level.
#pragma once

#include <vector>

#include "Frameworks/KozuGames/Template/AttributeColumnNum.h"
#include "Frameworks/KozuGames/Template/TemplateObject.h"

namespace KozuGames::Template {

class TestObject : public TemplateObject {
  public:
    static constexpr const char* kTypeName = "KozuGames.Template.TestObject";
    static std::vector<AttributeColumnNum> Columns();

    int level = 0;  // column 1
};

}  // namespace KozuGames::Template
