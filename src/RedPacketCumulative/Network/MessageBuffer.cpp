/*
 * Passes reply bytes from the send routines to the pump in arrival order. DecodeMsg wraps them in
 * a Message and queues it; the pump asks HasBufferedMessage and then takes one with
 * GetBufferedMessage.
 */
#include "RedPacketCumulative/Network/MessageBuffer.h"

#include <exception>

#include "Engine/Core/Debug.h"

namespace RedPacketCumulative {

void MessageQueue::Enqueue(Message message) {
    std::lock_guard lock(lock_);
    items_.push_back(std::move(message));
}

std::optional<Message> MessageQueue::Dequeue() {
    std::lock_guard lock(lock_);
    // The empty check and the removal share one lock, so no other consumer can take the last
    // message in between.
    if (items_.empty())
        return std::nullopt;
    Message message = std::move(items_.front());
    items_.pop_front();
    return message;
}

size_t MessageQueue::Count() const {
    std::lock_guard lock(lock_);
    return items_.size();
}

void MessageBuffer::DecodeMsg(std::vector<uint8_t> receiveBytes, const std::string& type, int size,
                              MessageQueue* msgQueue) {
    try {
        // `size` only decides whether to queue; the whole of receiveBytes becomes the payload.
        if (size < 1)
            return;
        Message message(type, std::move(receiveBytes));
        if (msgQueue)
            msgQueue->Enqueue(std::move(message));
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("DecodeMsg failed: ") + error.what());
    }
}

Message MessageBuffer::GetBufferedMessage() {
    return messageQueue.Dequeue().value_or(Message{});
}

bool MessageBuffer::HasBufferedMessage() const {
    // With a single consumer a true answer still holds at the following GetBufferedMessage, since
    // producers only add.
    return messageQueue.Count() > 0;
}

}  // namespace RedPacketCumulative
