// The queue of unsealed replies between the send routines and the per-frame pump. Every
// enqueue and dequeue takes the queue's lock, so a producer on another thread is safe even
// though today every producer runs on the main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "RedPacketCumulative/Network/Message.h"

namespace RedPacketCumulative {

// A FIFO of messages guarded by its own lock.
class MessageQueue {
  public:
    void Enqueue(Message message);
    std::optional<Message> Dequeue();
    size_t Count() const;

  private:
    mutable std::mutex lock_;
    std::deque<Message> items_;
};

class MessageBuffer {
  public:
    // Queues Message(type, receiveBytes) on `msgQueue` when `size` is at least 1 (an empty
    // reply is not a message). Any failure is logged and swallowed.
    static void DecodeMsg(std::vector<uint8_t> receiveBytes, const std::string& type, int size,
                          MessageQueue* msgQueue);

    // The oldest message; callers ask HasBufferedMessage() first. An empty queue gives an
    // empty message.
    Message GetBufferedMessage();
    bool HasBufferedMessage() const;

    MessageQueue messageQueue;
};

}  // namespace RedPacketCumulative
