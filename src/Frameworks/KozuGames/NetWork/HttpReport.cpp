#include "Frameworks/KozuGames/NetWork/HttpReport.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>

#include "Engine/Core/Debug.h"
#include "Frameworks/KozuGames/NetWork/ByteBuffer.h"
#include "Frameworks/KozuGames/NetWork/HTTPRequest.h"
#include "Frameworks/KozuGames/NetWork/ReportWorker.h"

namespace KozuGames::Net {

namespace {
constexpr size_t kShortLimit = 32768;
}

std::vector<uint8_t> HttpReport::FrameBody(const std::vector<uint8_t>& payload) {
    const size_t n = payload.size();
    if (n > std::numeric_limits<uint32_t>::max() - 8)
        throw std::length_error("report too large to frame");
    ByteBuffer buffer(n + 8);
    if (n + 4 < kShortLimit) {
        buffer.Put(payload);
        buffer.PutInt(0);
    } else {
        buffer.PutShort(0);
        buffer.PutInt(static_cast<uint32_t>(n + 8));
        buffer.Put(payload);
        buffer.PutShort(0);
    }
    std::vector<uint8_t> body(buffer.Length());
    buffer.Get(body);
    return body;
}

bool HttpReport::PostFramed(const std::string& url, const std::vector<uint8_t>& payload,
                            int timeOut) {
    try {
        HTTPRequest request(url, "POST", timeOut, [](const HTTPResponse&) {});
        request.SetPostBytes(FrameBody(payload));
        if (ReportWorker::Shared().Post(
                [request = std::move(request)](const std::atomic<bool>& stop) mutable {
                    request.Start(&stop);
                }))
            return true;
        engine::Debug::Log("HttpReport: the report queue is full; report dropped");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("HttpReport HttpPost Error:") + e.what());
    }
    return false;
}

bool HttpReport::HttpPost(const std::string& url, const std::vector<uint8_t>& payload,
                          int timeOut_) {
    return PostFramed(url, payload, timeOut_);
}

}  // namespace KozuGames::Net
