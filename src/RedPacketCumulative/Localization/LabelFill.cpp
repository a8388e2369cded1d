/*
 * Applies the optional colour, replacement and upper-casing to a text, then puts it on the label.
 * Without `randomColor` the label keeps its colour.
 */
#include "RedPacketCumulative/Localization/LabelFill.h"

#include "Engine/Core/Random.h"
#include "Engine/UI/Text.h"
#include "Frameworks/KozuGames/Localization/Gradient.h"
#include "Frameworks/KozuGames/Localization/TextCase.h"
#include "RedPacketCumulative/Localization/LocalizationTable.h"

namespace RedPacketCumulative {

void LabelFill::Show(engine::Text& label, std::string text, std::string_view XXX, bool capitalized,
                     bool randomColor, const KozuGames::Localization::Gradient& colorRange) {
    if (randomColor)
        label.set_color(colorRange.Evaluate(engine::Random::value()));
    if (!XXX.empty())
        text = LocalizationTable::ReplaceAll(std::move(text), "XXX", XXX);
    // Comes after the replacement, so the inserted value is upper-cased too: "level XXX" with
    // "ten" shows "LEVEL TEN".
    if (capitalized)
        text = KozuGames::Localization::TextCase::ToUpper(text);
    label.set_text(std::move(text));
}

}  // namespace RedPacketCumulative
