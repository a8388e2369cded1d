// Posts a report body with the report framing from the report worker thread. The framing
// (FrameBody) is what the error-report endpoint reads: a short report is its bytes and
// four zero bytes; a long one (N + 4 >= 32768) is two zero bytes, N + 8 as a 32-bit
// big-endian number, the bytes and two zero bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KozuGames::Net {

class HttpReport {
  public:
    std::string severUrl;
    int timeOut = 5000;  // milliseconds

    // Frames `payload` and queues its POST to `url` on the report worker; the response is
    // ignored. False (logged) when it could not be queued.
    bool HttpPost(const std::string& url, const std::vector<uint8_t>& payload, int timeOut);

    static std::vector<uint8_t> FrameBody(const std::vector<uint8_t>& payload);
    // HttpPost without an instance (the error report's).
    static bool PostFramed(const std::string& url, const std::vector<uint8_t>& payload,
                           int timeOut);
};

}  // namespace KozuGames::Net
