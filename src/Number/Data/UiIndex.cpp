/*
 * Writes a cell as readable text.
 */
#include "Number/Data/UiIndex.h"

#include "Engine/Core/CSharpFormat.h"

namespace Number {

std::string UiIndex::ToString() const {
    // Doubled braces come out as single literal ones.
    return engine::CSharpFormat::Format("{{type-{0}:( x-{1}; y-{2})}}", type, x, y);
}

}  // namespace Number
