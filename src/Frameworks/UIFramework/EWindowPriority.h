// The layer a framework window's canvas is put in. The values are stored in window
// templates as they are, so two of them are not multiples of ten.
#pragma once

#include <cstdint>

namespace kozu::uiframework {

enum class EWindowPriority : std::int32_t {
    UILayer0 = 0,
    UILayer10 = 10,
    UILayer20 = 15,
    UILayer30 = 20,
    UILayer40 = 40,
    UILayer50 = 50,
    UILayer60 = 60,
    UILayer70 = 70,
    UILayer80 = 80,
};

}  // namespace kozu::uiframework
