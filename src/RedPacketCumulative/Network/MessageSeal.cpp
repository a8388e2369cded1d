#include "RedPacketCumulative/Network/MessageSeal.h"

#include <array>
#include <cstdint>

namespace RedPacketCumulative {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;
constexpr int8_t kPad = -2;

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

// Cycles through the key; a key of length 0 mixes with zeros.
class KeyStream {
  public:
    explicit KeyStream(std::string_view key) : key_(key) {}
    char Next() {
        if (key_.empty())
            return 0;
        char c = key_[index_];
        if (++index_ == key_.size())
            index_ = 0;
        return c;
    }

  private:
    std::string_view key_;
    size_t index_ = 0;
};

std::string EncodeMixed(std::string_view bytes, std::string_view key) {
    std::string out(MessageSeal::EncodedLength(bytes.size()), '\0');
    KeyStream k(key);
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        *o++ = static_cast<char>(kAlphabet[v >> 18] ^ k.Next());
        *o++ = static_cast<char>(kAlphabet[(v >> 12) & 63] ^ k.Next());
        *o++ = static_cast<char>(kAlphabet[(v >> 6) & 63] ^ k.Next());
        *o++ = static_cast<char>(kAlphabet[v & 63] ^ k.Next());
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t{in[i]} << 16;
        if (rest == 2)
            v |= uint32_t{in[i + 1]} << 8;
        *o++ = static_cast<char>(kAlphabet[v >> 18] ^ k.Next());
        *o++ = static_cast<char>(kAlphabet[(v >> 12) & 63] ^ k.Next());
        *o++ = static_cast<char>((rest == 2 ? kAlphabet[(v >> 6) & 63] : '=') ^ k.Next());
        *o++ = static_cast<char>('=' ^ k.Next());
    }
    return out;
}

std::optional<std::string> DecodeMixed(std::string_view text, std::string_view key,
                                       std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() % 4 != 0)
        return fail("Base64 length is not a multiple of 4");
    std::string out;
    out.resize(text.size() / 4 * 3);
    KeyStream k(key);
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    size_t written = 0;
    for (size_t i = 0; i < text.size(); i += 4) {
        int8_t d[4];
        for (int j = 0; j < 4; ++j) {
            d[j] = kDecode[static_cast<uint8_t>(in[i + j] ^ static_cast<uint8_t>(k.Next()))];
        }
        if ((d[0] | d[1] | d[2] | d[3]) >= 0) {
            uint32_t v = (uint32_t(d[0]) << 18) | (uint32_t(d[1]) << 12) | (uint32_t(d[2]) << 6) |
                         uint32_t(d[3]);
            out[written++] = static_cast<char>(v >> 16);
            out[written++] = static_cast<char>(v >> 8);
            out[written++] = static_cast<char>(v);
            continue;
        }
        // Slow path: padding in the last group, or a bad character.
        for (int j = 0; j < 4; ++j) {
            if (d[j] == kInvalid) {
                return fail("invalid Base64 character at " + std::to_string(i + j));
            }
        }
        bool last = i + 4 == text.size();
        if (!last || d[0] == kPad || d[1] == kPad || (d[2] == kPad && d[3] != kPad)) {
            return fail("misplaced Base64 padding at " + std::to_string(i));
        }
        uint32_t v = (uint32_t(d[0]) << 18) | (uint32_t(d[1]) << 12);
        if (d[2] == kPad) {
            if (v & 0xFFFF)
                return fail("non-zero trailing Base64 bits");
            out[written++] = static_cast<char>(v >> 16);
        } else {
            v |= uint32_t(d[2]) << 6;
            if (v & 0xFF)
                return fail("non-zero trailing Base64 bits");
            out[written++] = static_cast<char>(v >> 16);
            out[written++] = static_cast<char>(v >> 8);
        }
    }
    out.resize(written);
    return out;
}

}  // namespace

std::string MessageSeal::Key(std::string_view secretKey, std::string_view timestamp) {
    std::string key;
    key.reserve(secretKey.size() + timestamp.size());
    key.append(secretKey);
    key.append(timestamp);
    return key;
}

std::string MessageSeal::Seal(std::string_view json, std::string_view secretKey,
                              std::string_view timestamp) {
    return EncodeMixed(json, Key(secretKey, timestamp));
}

UnsealResult MessageSeal::Unseal(std::string_view body, std::string_view secretKey,
                                 std::string_view timestamp) {
    UnsealResult result;
    auto payload = DecodeMixed(body, Key(secretKey, timestamp), &result.error);
    if (payload) {
        result.ok = true;
        result.payload = std::move(*payload);
    }
    return result;
}

std::string MessageSeal::Base64Encode(std::string_view bytes) {
    return EncodeMixed(bytes, {});
}

std::optional<std::string> MessageSeal::Base64Decode(std::string_view text, std::string* error) {
    return DecodeMixed(text, {}, error);
}

}  // namespace RedPacketCumulative
