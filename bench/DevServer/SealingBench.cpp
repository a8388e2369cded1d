// Seal and unseal throughput of message bodies beside OpenSSL's Base64 encode and decode of
// the same bytes (the sealing does Base64 plus the key stream, so OpenSSL is the yardstick).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

#include "RedPacketCumulative/Network/MessageSeal.h"

namespace {

using RedPacketCumulative::MessageSeal;

constexpr char kKey[] = "0123456789ABCDEF0123456789ABCDEF";
constexpr char kTimestamp[] = "1700000000123";

// Builds a JSON body of exactly size bytes. For 96, the 65-byte head grows by four 6-byte items to
// 89, the closing text makes 92, and four spaces fill the rest. Once the loop has run, the end
// always fits, so the resize only pads; a size below the head's length would be cut instead.
std::string Body(size_t size) {
    std::string body = R"({"userID":123456,"time":1700000000123,"device":"android","list":[)";
    while (body.size() + 8 < size)
        body += "12345,";
    body += "1]}";
    body.resize(size, ' ');
    return body;
}

void SealBody(benchmark::State& state) {
    std::string body = Body(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::string sealed = MessageSeal::Seal(body, kKey, kTimestamp);
        benchmark::DoNotOptimize(sealed.data());
    }
    // All four benchmarks count plain body bytes, not the longer encoded text, so their rates
    // compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void OpenSslEncode(benchmark::State& state) {
    std::string body = Body(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // EVP_EncodeBlock writes a terminating zero after the text and leaves it out of its return
        // value, hence the extra byte and the resize.
        std::string out(MessageSeal::EncodedLength(body.size()) + 1, '\0');
        int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(body.data()),
                                static_cast<int>(body.size()));
        out.resize(static_cast<size_t>(n));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void UnsealBody(benchmark::State& state) {
    // Sealed once outside the loop, so only unsealing is timed; key and timestamp must be the ones
    // used for sealing.
    std::string sealed =
        MessageSeal::Seal(Body(static_cast<size_t>(state.range(0))), kKey, kTimestamp);
    for (auto _ : state) {
        auto result = MessageSeal::Unseal(sealed, kKey, kTimestamp);
        benchmark::DoNotOptimize(result.payload.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void OpenSslDecode(benchmark::State& state) {
    std::string text = MessageSeal::Base64Encode(Body(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        // EVP_DecodeBlock yields three bytes for every four characters, padding included: a
        // 1024-byte body becomes 1368 characters and decodes to 1026 bytes.
        std::string out(text.size() / 4 * 3, '\0');
        int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
        out.resize(static_cast<size_t>(n));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// 96 divides by three and needs no Base64 padding; 1024 and 16384 each leave one byte over and do.
BENCHMARK(SealBody)->Arg(96)->Arg(1024)->Arg(16384);
BENCHMARK(OpenSslEncode)->Arg(96)->Arg(1024)->Arg(16384);
BENCHMARK(UnsealBody)->Arg(96)->Arg(1024)->Arg(16384);
BENCHMARK(OpenSslDecode)->Arg(96)->Arg(1024)->Arg(16384);

}  // namespace

BENCHMARK_MAIN();
