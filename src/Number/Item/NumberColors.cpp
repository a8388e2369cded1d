/*
 * Turns a number id into its face colour by clamping the id into the table's range and indexing a
 * fixed palette, so a caller gets a colour for any int and needs no range check of its own.
 */
#include "Number/Item/NumberColors.h"

#include <algorithm>

namespace Number {

using engine::Color;

// Position is the mapping: the first entry belongs to id 1, so inserting or reordering entries
// recolours the ids behind them.
const std::array<Color, NumberColors::kCount> NumberColors::colors = {
    Color::FromRgba8(61, 199, 255), Color::FromRgba8(239, 104, 251), Color::FromRgba8(255, 120, 68),
    Color::FromRgba8(255, 81, 68),  Color::FromRgba8(14, 231, 172),  Color::FromRgba8(243, 171, 74),
    Color::FromRgba8(229, 205, 95), Color::FromRgba8(37, 201, 95),   Color::FromRgba8(76, 105, 251),
    Color::FromRgba8(229, 54, 161), Color::FromRgba8(248, 95, 20),   Color::FromRgba8(77, 160, 253),
    Color::FromRgba8(188, 79, 239), Color::FromRgba8(138, 218, 85),  Color::FromRgba8(212, 57, 116),
    Color::FromRgba8(209, 191, 51), Color::FromRgba8(246, 167, 97),  Color::FromRgba8(124, 67, 241),
    Color::FromRgba8(225, 49, 35),  Color::FromRgba8(25, 182, 25),   Color::FromRgba8(38, 87, 197),
    Color::FromRgba8(255, 89, 174), Color::FromRgba8(222, 170, 30),  Color::FromRgba8(37, 115, 212),
    Color::FromRgba8(177, 60, 19),
};

Color NumberColors::ForId(int id) {
    return colors[static_cast<size_t>(std::clamp(id, 1, kCount) - 1)];
}

}  // namespace Number
