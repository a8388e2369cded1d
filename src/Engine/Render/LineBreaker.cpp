#include "Engine/Render/LineBreaker.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace engine {

namespace {

// Making the iterator loads its rules and dictionaries (about a millisecond); it is made
// once per thread and handed each text in turn. It keeps a reference to the text it was
// given, so the text lives beside it.
struct ThreadBreaker {
    ThreadBreaker() {
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            iterator.reset();
    }
    std::unique_ptr<icu::BreakIterator> iterator;
    icu::UnicodeString text;
};

ThreadBreaker& Breaker() {
    thread_local ThreadBreaker breaker;
    return breaker;
}

}  // namespace

std::vector<size_t> LineBreaker::BreakOpportunities(std::u32string_view text) {
    std::vector<size_t> breaks;
    if (text.empty())
        return breaks;
    ThreadBreaker& breaker = Breaker();
    icu::BreakIterator* iterator = breaker.iterator.get();
    if (!iterator) {  // no ICU data: only the end, so long text is cut as a last resort
        breaks.push_back(text.size());
        return breaks;
    }
    // UTF-16 for ICU, with the code point each UTF-16 unit starts.
    icu::UnicodeString& utf16 = breaker.text;
    utf16.remove();
    std::vector<size_t> pointAt;
    pointAt.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i] <= 0x10FFFF ? text[i] : 0xFFFD;
        utf16.append(static_cast<UChar32>(c));
        while (pointAt.size() < static_cast<size_t>(utf16.length()))
            pointAt.push_back(i);
    }
    pointAt.push_back(text.size());
    iterator->setText(utf16);
    for (int32_t at = iterator->following(0); at != icu::BreakIterator::DONE;
         at = iterator->next()) {
        breaks.push_back(pointAt[static_cast<size_t>(at)]);
    }
    if (breaks.empty() || breaks.back() != text.size())
        breaks.push_back(text.size());
    return breaks;
}

}  // namespace engine
