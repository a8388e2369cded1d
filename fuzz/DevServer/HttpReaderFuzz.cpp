// The connection front's request reader fed arbitrary bytes, once whole and once in pieces
// whose sizes come from the input's first byte: both must give the same requests and the same
// failure, and nothing taken may exceed the limits.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "DevServer/HttpRequestReader.h"

namespace {

using devserver::HttpReadLimits;
using devserver::HttpRequest;
using devserver::HttpRequestReader;
using State = HttpRequestReader::State;

// An errorStatus of 0 means the reader never failed; requests completed before a failure stay in
// the list.
struct Outcome {
    std::vector<HttpRequest> requests;
    int errorStatus = 0;
};

// Low limits let inputs of a few hundred bytes cross them.
HttpReadLimits Limits() {
    HttpReadLimits limits;
    limits.maxHeadBytes = 512;
    limits.maxHeaders = 8;
    limits.maxBodyBytes = 256;
    return limits;
}

// One piece can complete several requests, so after each is taken an empty Feed makes the reader
// go on with bytes it already holds.
void Drain(HttpRequestReader& reader, State state, Outcome& out) {
    while (state == State::Complete) {
        out.requests.push_back(reader.TakeRequest());
        state = reader.Feed({});
    }
    if (state == State::Failed)
        out.errorStatus = reader.errorStatus();
}

Outcome Read(std::string_view bytes, size_t piece) {
    HttpRequestReader reader(Limits());
    Outcome out;
    // Stops at the first failure, so a failed reader gets no more bytes; substr shortens the last
    // piece.
    for (size_t at = 0; at < bytes.size() && out.errorStatus == 0; at += piece)
        Drain(reader, reader.Feed(bytes.substr(at, piece)), out);
    return out;
}

bool Same(const HttpRequest& a, const HttpRequest& b) {
    return a.method == b.method && a.path == b.path && a.query == b.query &&
           a.headers == b.headers && a.body == b.body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // Gives 1 to 17 bytes: a first byte of 40 gives 1 + 6 = 7. That byte is not part of the
    // stream.
    size_t piece = 1 + data[0] % 17;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A piece longer than the input makes a single Feed.
    Outcome whole = Read(bytes, bytes.size() + 1);
    Outcome split = Read(bytes, piece);
    // Equal counts also keep the index into split.requests below in range.
    if (whole.errorStatus != split.errorStatus || whole.requests.size() != split.requests.size())
        std::abort();
    for (size_t i = 0; i < whole.requests.size(); ++i) {
        const HttpRequest& r = whole.requests[i];
        if (!Same(r, split.requests[i]))
            std::abort();
        // The empty test must precede front(), which is undefined on an empty path.
        if (r.body.size() > Limits().maxBodyBytes || r.headers.size() > Limits().maxHeaders ||
            r.path.empty() || r.path.front() != '/' || r.method.empty())
            std::abort();
    }
    if (whole.errorStatus != 0 && (whole.errorStatus < 400 || whole.errorStatus > 599))
        std::abort();
    return 0;
}
