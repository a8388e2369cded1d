/*
 * Parses HTTP/1.x requests from a byte stream that arrives in pieces of any size. Feed adds bytes
 * to one buffer, and Advance looks for the end of the head, has ParseHead check it, and then waits
 * for the announced body. TakeRequest hands out a complete request and keeps the bytes after it,
 * so the caller feeds an empty piece to go on with the next one. A failure is final, since the
 * reader can no longer tell where a next request would begin.
 */
#include "DevServer/HttpRequestReader.h"

#include <algorithm>

namespace devserver {

namespace {

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // The punctuation that HTTP allows in a header name; space is not among it, so a space before
    // the colon makes the header malformed.
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Percent escapes decoded ('+' stays as it is in a path); false for a broken escape or NUL.
bool DecodePath(std::string_view text, std::string* out) {
    out->clear();
    out->reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both hex digits must be present: "%4" at the end of the text fails, while "%41"
            // passes.
            if (i + 2 >= text.size())
                return false;
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            // For "%41" this is 4 * 16 + 1 = 65, the letter A. The digits are then skipped and the
            // result is not decoded again, so "%2541" becomes "%41".
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (c == '\0')
            return false;
        out->push_back(c);
    }
    return true;
}

}  // namespace

// Records the status and text for the refusal; from now on Feed returns Failed and ignores further
// bytes.
HttpRequestReader::State HttpRequestReader::Fail(int status, std::string text) {
    failed_ = true;
    errorStatus_ = status;
    errorText_ = std::move(text);
    return State::Failed;
}

// May be called with no bytes to continue with what is buffered. While a complete request waits to
// be taken, new bytes are only stored behind it.
HttpRequestReader::State HttpRequestReader::Feed(std::string_view bytes) {
    if (failed_)
        return State::Failed;
    buffer_.append(bytes);
    if (complete_)
        return State::Complete;
    return Advance();
}

// Goes as far as the buffered bytes allow and can be called again at any point; the flags remember
// which part is done, so a head is parsed once even if its body comes in many pieces.
HttpRequestReader::State HttpRequestReader::Advance() {
    if (!headDone_) {
        // Blank lines before a request line are allowed (a client's stray CRLF).
        if (!started_) {
            size_t skip = 0;
            while (skip + 1 < buffer_.size() && buffer_[skip] == '\r' && buffer_[skip + 1] == '\n')
                skip += 2;
            buffer_.erase(0, skip);
            // A lone CR may be the first half of another blank line, so the request does not count
            // as started yet.
            if (buffer_.empty() || buffer_ == "\r")
                return State::NeedMore;
            started_ = true;
            scanFrom_ = 0;
        }
        size_t end = buffer_.find("\r\n\r\n", scanFrom_);
        if (end == std::string::npos) {
            if (buffer_.size() > limits_.maxHeadBytes)
                return Fail(431, "request head too large");
            // The next search steps back three bytes, because the four-byte terminator may be
            // split between pieces. With 10 bytes buffered it resumes at 7, and the earlier bytes
            // are not searched again.
            scanFrom_ = buffer_.size() >= 3 ? buffer_.size() - 3 : 0;
            return State::NeedMore;
        }
        // Counts the terminator too. The limit is checked again here because a head can arrive
        // whole in one large piece.
        headBytes_ = end + 4;
        if (headBytes_ > limits_.maxHeadBytes)
            return Fail(431, "request head too large");
        if (ParseHead(std::string_view(buffer_).substr(0, end)) == State::Failed)
            return State::Failed;
        headDone_ = true;
    }
    // The buffer holds at least headBytes_ here, so the subtraction cannot wrap. With no announced
    // body the request is complete at once.
    if (buffer_.size() - headBytes_ < bodyBytes_)
        return State::NeedMore;
    request_.body.assign(buffer_, headBytes_, bodyBytes_);
    complete_ = true;
    continueWanted_ = false;
    return State::Complete;
}

// Checks the head and fills request_. Success is reported as NeedMore, and Advance only tests for
// Failed. The views point into buffer_, which must not change while this runs; what is kept is
// copied.
HttpRequestReader::State HttpRequestReader::ParseHead(std::string_view head) {
    size_t lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    std::string_view rest =
        lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 2);

    // Request line: METHOD SP target SP HTTP/1.x, single spaces.
    size_t firstSpace = line.find(' ');
    size_t lastSpace = line.rfind(' ');
    // Equal positions mean a single space, so a part is missing. Extra spaces end up inside the
    // target and are refused there.
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return Fail(400, "malformed request line");
    std::string_view method = line.substr(0, firstSpace);
    std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    std::string_view version = line.substr(lastSpace + 1);
    if (method.empty() || method.size() > 16 ||
        !std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return Fail(400, "malformed request method");
    if (target.empty() || target.front() != '/' ||
        std::any_of(target.begin(), target.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return Fail(400, "malformed request target");
    if (version == "HTTP/1.1") {
        keepAlive_ = true;
    } else if (version == "HTTP/1.0") {
        keepAlive_ = false;
    } else if (version.starts_with("HTTP/")) {
        return Fail(505, "HTTP version not supported");
    } else {
        return Fail(400, "malformed request line");
    }

    request_ = HttpRequest{};
    request_.method = std::string(method);
    isHead_ = method == "HEAD";
    size_t question = target.find('?');
    // Only the path is decoded; the query is kept as it was sent.
    if (!DecodePath(target.substr(0, question), &request_.path))
        return Fail(400, "malformed request path");
    if (question != std::string_view::npos)
        request_.query = std::string(target.substr(question + 1));

    bool haveLength = false;
    bodyBytes_ = 0;
    continueWanted_ = false;
    while (!rest.empty()) {
        size_t end = rest.find("\r\n");
        std::string_view header = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
        if (request_.headers.size() >= limits_.maxHeaders)
            return Fail(431, "too many request headers");
        size_t colon = header.find(':');
        // The name must be made of token characters from the start of the line, so a continuation
        // line that begins with a space is refused as well.
        if (colon == 0 || colon == std::string_view::npos ||
            !std::all_of(header.begin(), header.begin() + static_cast<ptrdiff_t>(colon),
                         IsTokenChar))
            return Fail(400, "malformed request header");
        std::string_view name = header.substr(0, colon);
        std::string_view value = Trim(header.substr(colon + 1));
        if (std::any_of(value.begin(), value.end(), [](char c) {
                return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
            }))
            return Fail(400, "malformed request header");

        if (EqualsNoCase(name, "Content-Length")) {
            // At most 18 digits, so the sum below stays under 10^18 and cannot overflow a 64-bit
            // size_t. Signs and spaces inside the number are refused.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
                return Fail(400, "malformed Content-Length");
            size_t length = 0;
            for (char c : value)
                length = length * 10 + static_cast<size_t>(c - '0');
            // A repeated header with the same number is accepted; two different numbers would
            // leave the end of the body in doubt.
            if (haveLength && length != bodyBytes_)
                return Fail(400, "conflicting Content-Length headers");
            if (length > limits_.maxBodyBytes)
                return Fail(413, "request body too large");
            haveLength = true;
            bodyBytes_ = length;
        } else if (EqualsNoCase(name, "Transfer-Encoding")) {
            // Only a body of announced length can be read, so any transfer coding is refused
            // instead of having its bytes taken for the next request.
            return Fail(501, "request bodies need a Content-Length");
        } else if (EqualsNoCase(name, "Connection")) {
            // Starts from the default of the HTTP version; in a list the last known token wins, so
            // "keep-alive, close" closes. Other tokens are ignored.
            std::string_view tokens = value;
            while (!tokens.empty()) {
                size_t comma = tokens.find(',');
                std::string_view token = Trim(tokens.substr(0, comma));
                if (EqualsNoCase(token, "close"))
                    keepAlive_ = false;
                else if (EqualsNoCase(token, "keep-alive"))
                    keepAlive_ = true;
                tokens =
                    comma == std::string_view::npos ? std::string_view{} : tokens.substr(comma + 1);
            }
        } else if (EqualsNoCase(name, "Expect")) {
            if (!EqualsNoCase(value, "100-continue"))
                return Fail(417, "unsupported expectation");
            continueWanted_ = true;
        }
        request_.headers.emplace_back(std::string(name), std::string(value));
    }
    if (bodyBytes_ == 0)
        continueWanted_ = false;
    return State::NeedMore;
}

// True at most once per request, and only while its body is still missing, so the caller sends a
// single interim reply.
bool HttpRequestReader::TakeContinueRequest() {
    if (!headDone_ || complete_ || !continueWanted_)
        return false;
    continueWanted_ = false;
    return true;
}

// Call only after Complete. It resets the state for the next request but leaves the limits and the
// following bytes in place.
HttpRequest HttpRequestReader::TakeRequest() {
    HttpRequest taken = std::move(request_);
    // Kept apart because parsing the next head overwrites keepAlive_ and isHead_ while the reply
    // to this request may still need them.
    takenKeepAlive_ = keepAlive_;
    takenIsHead_ = isHead_;
    // Removes exactly this request: with a head of 100 bytes and a body of 20, byte 120 becomes
    // the first of the next one.
    buffer_.erase(0, headBytes_ + bodyBytes_);
    request_ = HttpRequest{};
    scanFrom_ = 0;
    started_ = false;
    headDone_ = false;
    complete_ = false;
    headBytes_ = 0;
    bodyBytes_ = 0;
    continueWanted_ = false;
    return taken;
}

}  // namespace devserver
