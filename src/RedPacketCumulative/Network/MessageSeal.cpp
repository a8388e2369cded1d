/*
 * Turns reward-message text into keyed Base64 and back in a single pass over the data. Lookup
 * tables built at compile time do the character work, and a QuadKey holds the read position in the
 * key, so it is made afresh for each message and moves on one step per group of four characters.
 * Seal and Unseal run the same two codec functions as Base64Encode and Base64Decode; the plain
 * pair only passes an empty key. A decoding failure comes back as a reason text without a payload.
 */
#include "RedPacketCumulative/Network/MessageSeal.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace RedPacketCumulative {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;
constexpr int8_t kPad = -2;

// Maps a byte to its six-bit value, to kPad for "=" or to kInvalid. Both markers are negative, so
// one d >= 0 test picks out the real values.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table)
        v = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    table['='] = kPad;
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

// Two Base64 characters for every 12-bit value, first character in the low byte.
constexpr std::array<uint16_t, 4096> MakePairTable() {
    std::array<uint16_t, 4096> table{};
    for (int v = 0; v < 4096; ++v) {
        // 0x4D6 splits into 19 and 22, "T" and "W". Low byte first is the order a little-endian
        // machine writes to memory, so Store4 can copy the word out as it stands.
        table[v] = static_cast<uint16_t>(static_cast<uint8_t>(kAlphabet[v >> 6]) |
                                         (static_cast<uint8_t>(kAlphabet[v & 63]) << 8));
    }
    return table;
}
constexpr std::array<uint16_t, 4096> kPairs = MakePairTable();

// Decoding tables per position: the character's six bits already shifted into place, or
// bit 24 for anything that is not a plain Base64 character ("=" included).
constexpr uint32_t kBad = 1u << 24;
constexpr std::array<uint32_t, 256> MakeShiftedTable(int shift) {
    std::array<uint32_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int8_t d = kDecode[static_cast<size_t>(c)];
        // Six bits shifted by at most 18 end below bit 24, so the kBad mark cannot be mistaken for
        // data when four entries are ORed together.
        table[static_cast<size_t>(c)] = d >= 0 ? static_cast<uint32_t>(d) << shift : kBad;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kD0 = MakeShiftedTable(18);
constexpr std::array<uint32_t, 256> kD1 = MakeShiftedTable(12);
constexpr std::array<uint32_t, 256> kD2 = MakeShiftedTable(6);
constexpr std::array<uint32_t, 256> kD3 = MakeShiftedTable(0);

// The mixing key repeated four times, so that every group of four Base64 characters meets
// four consecutive key bytes and the position wraps only between groups. The two parts
// (secret key, timestamp) are joined here, without building the joined text first.
class QuadKey {
  public:
    QuadKey(std::string_view secret, std::string_view timestamp) {
        size_t length = secret.size() + timestamp.size();
        // Four copies make the period a multiple of 4 whatever the length. With 45 key bytes it is
        // 180, and the group read at index 44 gets key bytes 44, 0, 1 and 2. Up to 64 key bytes
        // fit inline; a longer key goes to the heap.
        period_ = length == 0 ? 4 : 4 * length;
        if (period_ > sizeof(inline_)) {
            heap_.resize(period_);
            bytes_ = heap_.data();
        } else {
            bytes_ = inline_;
        }
        // XOR with zero bytes changes nothing, so having no key means plain Base64.
        if (length == 0) {
            std::memset(bytes_, 0, 4);
            return;
        }
        std::memcpy(bytes_, secret.data(), secret.size());
        std::memcpy(bytes_ + secret.size(), timestamp.data(), timestamp.size());
        for (size_t copy = 1; copy < 4; ++copy)
            std::memcpy(bytes_ + copy * length, bytes_, length);
    }

    // The key bytes for the next group of four characters.
    uint32_t Next() {
        // Each call uses up four key bytes, so encoder and decoder must both call it exactly once
        // per group, in order.
        uint32_t k;
        std::memcpy(&k, bytes_ + index_, 4);
        index_ += 4;
        if (index_ == period_)
            index_ = 0;
        return k;
    }

  private:
    uint8_t inline_[256];
    std::vector<uint8_t> heap_;
    uint8_t* bytes_;
    size_t period_;
    size_t index_ = 0;
};

inline void Store4(char* out, uint32_t chars, uint32_t key) {
    chars ^= key;
    std::memcpy(out, &chars, 4);
}

inline uint32_t Pack4(char a, char b, char c, char d) {
    char quad[4] = {a, b, c, d};
    uint32_t v;
    std::memcpy(&v, quad, 4);
    return v;
}

std::string EncodeMixed(std::string_view bytes, QuadKey& key) {
    std::string out(MessageSeal::EncodedLength(bytes.size()), '\0');
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        // "Man" is 0x4D616E: the upper twelve bits 0x4D6 give "TW" and the lower twelve 0x16E give
        // "Fu".
        uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        Store4(o, uint32_t{kPairs[v >> 12]} | (uint32_t{kPairs[v & 0xFFF]} << 16), key.Next());
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // "M" alone gives 0x4D0000 and so "TQ==". The unused low bits stay zero, which the decoder
        // insists on, and the "=" signs are mixed with the key like the other characters.
        uint32_t v = uint32_t{in[i]} << 16;
        if (rest == 2)
            v |= uint32_t{in[i + 1]} << 8;
        Store4(o,
               Pack4(kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63],
                     rest == 2 ? kAlphabet[(v >> 6) & 63] : '=', '='),
               key.Next());
    }
    return out;
}

std::optional<std::string> DecodeMixed(std::string_view text, QuadKey& key, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    // This also keeps each four-byte read below inside the text. Empty text passes and decodes to
    // an empty string.
    if (text.size() % 4 != 0)
        return fail("Base64 length is not a multiple of 4");
    std::string out;
    out.resize(text.size() / 4 * 3);
    char* o = out.data();
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t chars;
        std::memcpy(&chars, text.data() + i, 4);
        chars ^= key.Next();
        uint8_t c[4];
        std::memcpy(c, &chars, 4);
        uint32_t v = kD0[c[0]] | kD1[c[1]] | kD2[c[2]] | kD3[c[3]];
        if (!(v & kBad)) {
            o[0] = static_cast<char>(v >> 16);
            o[1] = static_cast<char>(v >> 8);
            o[2] = static_cast<char>(v);
            o += 3;
            continue;
        }
        int8_t d[4] = {kDecode[c[0]], kDecode[c[1]], kDecode[c[2]], kDecode[c[3]]};
        // Slow path: padding in the last group, or a bad character.
        for (int j = 0; j < 4; ++j) {
            // Looked for before the padding is judged, so a bad character is reported at its own
            // position, a padding error at the start of its group.
            if (d[j] == kInvalid) {
                return fail("invalid Base64 character at " + std::to_string(i + j));
            }
        }
        bool last = i + 4 == text.size();
        // Allows "xx==" and "xxx=" in the final group and nothing else. Past this test the fourth
        // character is always "=", since a group of four plain characters took the fast path.
        if (!last || d[0] == kPad || d[1] == kPad || (d[2] == kPad && d[3] != kPad)) {
            return fail("misplaced Base64 padding at " + std::to_string(i));
        }
        v = (uint32_t(d[0]) << 18) | (uint32_t(d[1]) << 12);
        if (d[2] == kPad) {
            // "TR==" yields 0x4D1000; dropping the stray 0x1000 would give "M" a second spelling
            // beside "TQ==".
            if (v & 0xFFFF)
                return fail("non-zero trailing Base64 bits");
            *o++ = static_cast<char>(v >> 16);
        } else {
            v |= uint32_t(d[2]) << 6;
            if (v & 0xFF)
                return fail("non-zero trailing Base64 bits");
            *o++ = static_cast<char>(v >> 16);
            *o++ = static_cast<char>(v >> 8);
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

}  // namespace

// Joins the parts in the same order as QuadKey does, so mixing with this text matches what Seal
// and Unseal apply.
std::string MessageSeal::Key(std::string_view secretKey, std::string_view timestamp) {
    std::string key;
    key.reserve(secretKey.size() + timestamp.size());
    key.append(secretKey);
    key.append(timestamp);
    return key;
}

std::string MessageSeal::Seal(std::string_view json, std::string_view secretKey,
                              std::string_view timestamp) {
    QuadKey key(secretKey, timestamp);
    return EncodeMixed(json, key);
}

UnsealResult MessageSeal::Unseal(std::string_view body, std::string_view secretKey,
                                 std::string_view timestamp) {
    UnsealResult result;
    QuadKey key(secretKey, timestamp);
    auto payload = DecodeMixed(body, key, &result.error);
    if (payload) {
        result.ok = true;
        result.payload = std::move(*payload);
    }
    return result;
}

std::string MessageSeal::Base64Encode(std::string_view bytes) {
    QuadKey none({}, {});
    return EncodeMixed(bytes, none);
}

std::optional<std::string> MessageSeal::Base64Decode(std::string_view text, std::string* error) {
    QuadKey none({}, {});
    return DecodeMixed(text, none, error);
}

}  // namespace RedPacketCumulative
