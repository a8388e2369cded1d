// Arbitrary bytes into a small nested record: reading must never crash or throw, and
// whatever reads must write out and read back to the same record.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/Json.h"

namespace {

struct Piece {
    int value = 0;
    std::string label;
    std::vector<float> weights;
    bool operator==(const Piece&) const = default;
};
JSON_RECORD(Piece, value, label, weights)

struct Board {
    bool active = false;
    int64_t seed = 0;
    double score = 0;
    unsigned short level = 1;
    Piece focus;
    std::vector<Piece> pieces;
    std::vector<std::vector<int>> grid;
    std::map<std::string, Piece> named;
    bool operator==(const Board&) const = default;
};
JSON_RECORD(Board, active, seed, score, level, focus, pieces, grid, named)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto board = engine::Json::FromJson<Board>(text, &error);
    if (!board) {
        if (error.empty())
            std::abort();  // every failure says why
        return 0;
    }
    for (bool pretty : {false, true}) {
        auto again = engine::Json::FromJson<Board>(engine::Json::ToJson(*board, pretty), &error);
        if (!again || !(*again == *board))
            std::abort();
    }
    return 0;
}
