// Where a line may end, by ICU's line break iterator (UAX #14 with ICU's dictionaries, so
// Thai, Lao, Khmer and Myanmar break between words although they use no spaces, and CJK
// between characters). One rule set for every script, so a label breaks the same way in
// every language.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class LineBreaker {
  public:
    // Positions in `text` (reading order, one paragraph) where a line may end, rising,
    // each in (0, size]; the end of the text is always one. A position after spaces is
    // the start of the next word, as the iterator reports it.
    static std::vector<size_t> BreakOpportunities(std::u32string_view text);
};

}  // namespace engine
