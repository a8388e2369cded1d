// How a framework window's content moves when it opens or closes.
#pragma once

#include <cstdint>

namespace kozu::uiframework {

enum class EWindowAnim : std::int32_t {
    None = 0,
    Scale = 1,  // grows from nothing (OutBack) on open, shrinks to nothing (InBack) on close
};

}  // namespace kozu::uiframework
