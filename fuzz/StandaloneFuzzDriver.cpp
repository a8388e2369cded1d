// Replays a fuzz target's corpus and a fixed number of deterministic mutations of it,
// for builds without libFuzzer (gcc, CI). A real fuzzing run uses scripts/fuzz.sh.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The fuzz target linked into the same program defines this. Targets report a broken rule with
// std::abort, so the return value is ignored below.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// A plain file gives one input and a folder gives one per regular file at any depth. A path that
// does not exist adds nothing, because the error_code overload then yields an end iterator.
std::vector<std::string> ReadCorpus(const std::filesystem::path& dir) {
    std::vector<std::string> inputs;
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir, ec)) {
        std::ifstream in(dir, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return inputs;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

// Works on its own copy, so the corpus entry stays as it was for later rounds. One to four edits
// are made, and an edit can turn out to do nothing.
std::string Mutate(std::string input, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits; ++i) {
        // The position may equal the size: for "ab" it is 0, 1 or 2, and 2 lets the insertions
        // append. Flipping and erasing need an existing byte, hence their checks.
        const size_t at = input.empty() ? 0 : rng() % (input.size() + 1);
        switch (rng() % 4) {
            case 0:
                if (!input.empty() && at < input.size()) input[at] ^= static_cast<char>(1u << (rng() % 8));
                break;
            case 1: input.insert(at, 1, static_cast<char>(rng() % 256)); break;
            case 2:
                // erase stops at the end of the string, so a count beyond the remaining bytes is
                // fine.
                if (at < input.size()) input.erase(at, 1 + rng() % 8);
                break;
            default: {
                const char* tokens[] = {"{", "}", "[", "]", "\"", ":", ",", "\n", "null", "-1",
                                        "1e999", "\\u0000", " ", "\xff", "0"};
                input.insert(at, tokens[rng() % std::size(tokens)]);
            }
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 1000;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            // With --runs=0 only the corpus itself is replayed.
            runs = std::strtol(argv[i] + 7, nullptr, 10);
        } else {
            auto inputs = ReadCorpus(argv[i]);
            corpus.insert(corpus.end(), inputs.begin(), inputs.end());
        }
    }
    // One empty input stands in for an empty corpus, which also keeps the modulo below from
    // dividing by zero.
    if (corpus.empty()) corpus.emplace_back();
    for (const auto& input : corpus) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    // The fixed seed gives the same random sequence on each run, so a failure can be repeated with
    // the same corpus order.
    std::mt19937 rng(12345);
    for (long i = 0; i < runs; ++i) {
        std::string input = Mutate(corpus[rng() % corpus.size()], rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    std::printf("fuzz driver: %zu corpus inputs, %ld mutations, no crash\n", corpus.size(), runs);
    return 0;
}
