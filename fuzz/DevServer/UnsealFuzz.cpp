// Unsealing arbitrary bytes: never crashes, and whatever unseals seals back to the very same
// bytes (one payload has exactly one sealed form). Sealing arbitrary bytes always unseals.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RedPacketCumulative/Network/MessageSeal.h"

namespace {
constexpr char kKey[] = "0123456789ABCDEF0123456789ABCDEF";
constexpr char kTimestamp[] = "1700000000123";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using RedPacketCumulative::MessageSeal;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    auto unsealed = MessageSeal::Unseal(bytes, kKey, kTimestamp);
    if (unsealed.ok && MessageSeal::Seal(unsealed.payload, kKey, kTimestamp) != bytes)
        std::abort();
    if (!unsealed.ok && unsealed.error.empty())
        std::abort();

    auto decoded = MessageSeal::Base64Decode(bytes);
    if (decoded && MessageSeal::Base64Encode(*decoded) != bytes)
        std::abort();

    auto back = MessageSeal::Unseal(MessageSeal::Seal(bytes, kKey, kTimestamp), kKey, kTimestamp);
    if (!back.ok || back.payload != bytes)
        std::abort();
    return 0;
}
