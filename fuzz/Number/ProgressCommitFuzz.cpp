// Arbitrary bytes as a progress commit file: parsing must never crash or throw; a text
// that parses holds only known progress keys and a 25-cell board of ids 0..25, and
// survives a write and a re-read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Number/Manager/ProgressCommit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Number::ProgressCommit::Record> record =
        Number::ProgressCommit::Parse(text, &error);
    if (!record) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (record->map) {
        if (record->map->size() != 25)
            std::abort();
        for (int id : *record->map) {
            if (id < 0 || id > 25)
                std::abort();
        }
    }
    const std::optional<Number::ProgressCommit::Record> reread =
        Number::ProgressCommit::Parse(Number::ProgressCommit::Serialize(*record));
    if (!reread || *reread != *record)
        std::abort();
    return 0;
}
