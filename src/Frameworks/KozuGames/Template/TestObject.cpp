/*
 * Tells the table loader that level is read from column 1.
 */
#include "Frameworks/KozuGames/Template/TestObject.h"

namespace KozuGames::Template {

std::vector<AttributeColumnNum> TestObject::Columns() {
    return {{1, &TestObject::level}};
}

}  // namespace KozuGames::Template
