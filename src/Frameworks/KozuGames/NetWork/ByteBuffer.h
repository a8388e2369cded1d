// A growable in-memory byte stream for building report bodies: bytes and big-endian
// numbers are appended at the end; Get reads from the start.
//
//   ByteBuffer buffer(64);
//   buffer.PutShort(0);
//   buffer.Put(payload);
//   std::vector<uint8_t> body(buffer.Length());
//   buffer.Get(body);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KozuGames::Net {

class ByteBuffer {
  public:
    explicit ByteBuffer(size_t capacity = 0);

    void Put(const std::vector<uint8_t>& bytes);
    void Put(const uint8_t* bytes, size_t length);
    // High byte first.
    void PutShort(uint16_t value);
    void PutInt(uint32_t value);

    // Rewinds to the start and reads up to bytes.size() bytes; the ones not available stay
    // 0. Returns how many were read; the position is left after them.
    size_t Get(std::vector<uint8_t>& bytes);

    size_t Length() const { return bytes_.size(); }
    size_t Position() const { return position_; }

  private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace KozuGames::Net
