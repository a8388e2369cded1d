#include "Frameworks/KozuGames/NetWork/ByteBuffer.h"

#include <algorithm>

namespace KozuGames::Net {

ByteBuffer::ByteBuffer(size_t capacity) {
    bytes_.reserve(capacity);
}

void ByteBuffer::Put(const std::vector<uint8_t>& bytes) {
    Put(bytes.data(), bytes.size());
}

void ByteBuffer::Put(const uint8_t* bytes, size_t length) {
    if (length)
        bytes_.insert(bytes_.end(), bytes, bytes + length);
}

void ByteBuffer::PutShort(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
    bytes_.push_back(static_cast<uint8_t>(value));
}

void ByteBuffer::PutInt(uint32_t value) {
    PutShort(static_cast<uint16_t>(value >> 16));
    PutShort(static_cast<uint16_t>(value));
}

size_t ByteBuffer::Get(std::vector<uint8_t>& bytes) {
    position_ = 0;
    const size_t count = std::min(bytes.size(), bytes_.size());
    std::copy_n(bytes_.begin(), count, bytes.begin());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(count), bytes.end(), uint8_t{0});
    position_ = count;
    return count;
}

}  // namespace KozuGames::Net
