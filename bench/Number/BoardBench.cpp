// The board rules on random boards: merge-group search from a tapped cell, the game-over
// check, gravity with refill, and one whole model step through NumberMap (tap, merge,
// fall, refill) as the board controller drives it. Rates are operations per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Number/Game/BoardRules.h"
#include "Number/Game/NumberMap.h"

namespace {

using Number::BoardRules;
using Number::BoardTypes;
using Number::kBoardCells;

constexpr int kBoards = 1024;

// Boards with ids 1 .. maxId - 1: 4 gives a fresh board, larger values a later game.
std::vector<BoardTypes> RandomBoards(int maxIndex) {
    engine::Random::Generator random(20240601);
    std::vector<BoardTypes> boards;
    for (int i = 0; i < kBoards; ++i)
        boards.push_back(BoardRules::RandomList(maxIndex, random));
    return boards;
}

void BM_MergeGroupSearch(benchmark::State& state) {
    const auto boards = RandomBoards(static_cast<int>(state.range(0)));
    size_t i = 0;
    size_t cells = 0;
    for (auto _ : state) {
        const auto& board = boards[i % kBoards];
        const auto group = BoardRules::GetMergeList(board, static_cast<int>(i % kBoardCells));
        cells += group.size();
        benchmark::DoNotOptimize(group.data());
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["cellsPerGroup"] =
        static_cast<double>(cells) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MergeGroupSearch)->Arg(4)->Arg(8)->ArgName("maxIndex");

// The check after every action: is any merge left? Boards with few merges are the slow case.
void BM_CheckMergeAll(benchmark::State& state) {
    const auto boards = RandomBoards(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BoardRules::CheckMergeAll(boards[i++ % kBoards]));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CheckMergeAll)->Arg(4)->Arg(26)->ArgName("maxIndex");

void BM_HasMerge(benchmark::State& state) {
    const auto boards = RandomBoards(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BoardRules::HasMerge(boards[i++ % kBoards]));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_HasMerge)->Arg(4)->Arg(26)->ArgName("maxIndex");

// Empties the first merge group of each board, then gravity and refill.
void BM_GravityAndRefill(benchmark::State& state) {
    auto boards = RandomBoards(8);
    for (auto& board : boards) {
        for (const auto& step : BoardRules::CheckMergeAll(board))
            board[static_cast<size_t>(step.cell)] = 0;
    }
    engine::Random::Generator random(7);
    size_t i = 0;
    for (auto _ : state) {
        BoardTypes board = boards[i++ % kBoards];
        const auto fall = BoardRules::ApplyGravity(board);
        const auto spawned = BoardRules::Refill(board, 12, random);
        benchmark::DoNotOptimize(fall.moves.data());
        benchmark::DoNotOptimize(spawned.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GravityAndRefill);

class BenchTile : public Number::BoardTile {
  public:
    void Press() override {}
    void Leave() override {}
    int Change(int id) override { return index.type = id; }
    void SetBg() override {}
};

// One tap as the controller drives the model: group, merge, fall, refill, game-over check.
void BM_NumberMapMergeStep(benchmark::State& state) {
    engine::Random::Generator random(11);
    std::vector<std::unique_ptr<BenchTile>> tiles;
    for (int i = 0; i < 64; ++i)
        tiles.push_back(std::make_unique<BenchTile>());
    std::vector<BenchTile*> idle;
    for (auto& tile : tiles)
        idle.push_back(tile.get());

    Number::NumberMap map;
    const auto reset = [&] {
        for (Number::BoardTile* tile : map.ClearAll())
            idle.push_back(static_cast<BenchTile*>(tile));
        const BoardTypes ids = BoardRules::RandomList(4, random);
        Number::NumberMap::Tiles placed{};
        for (int cell = 0; cell < kBoardCells; ++cell) {
            BenchTile* tile = idle.back();
            idle.pop_back();
            tile->index = Number::UiIndex(cell, ids[static_cast<size_t>(cell)]);
            placed[static_cast<size_t>(cell)] = tile;
        }
        map.Replace(placed, ids);
    };
    reset();

    int tapped = 0;
    int64_t merges = 0;
    std::vector<Number::BoardTile*> moved;
    for (auto _ : state) {
        Number::BoardTile* const chip[] = {map.tile(tapped)};
        tapped = (tapped + 7) % kBoardCells;
        auto group = map.CheckMerge(chip);
        if (!group)
            continue;
        ++merges;
        for (size_t k = 1; k < group->size(); ++k)
            idle.push_back(static_cast<BenchTile*>(map.tile((*group)[k])));
        map.MergeDelete(*group);
        moved.clear();
        const auto empty = map.CheckPosUpdate(moved);
        map.UpdatePos();
        for (int x = 0; x < Number::NumberMap::MaxX; ++x) {
            for (int k = 0; k < empty[static_cast<size_t>(x)]; ++k) {
                BenchTile* tile = idle.back();
                idle.pop_back();
                tile->index.type = BoardRules::SpawnId(1, random);
                map.AddItem(x, tile);
            }
        }
        if (!map.CheckMergeAll())
            reset();
    }
    // Taps on a lone tile count as iterations too; "merges" is the rate of real merges.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["merges"] =
        benchmark::Counter(static_cast<double>(merges), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NumberMapMergeStep);

}  // namespace

BENCHMARK_MAIN();
