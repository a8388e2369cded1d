// Assembles HTTP/1.x requests from the bytes of one connection as they arrive, so that the
// connection front can hand only whole requests to its workers. Strict and bounded: the head
// (request line and headers) has a size and a header-count limit, bodies are framed by
// Content-Length only and have a size limit, and anything malformed fails with the HTTP status
// to answer. Several requests in one read (pipelining) come out one after another.
//
//   HttpRequestReader reader(limits);
//   auto state = reader.Feed(bytes);          // NeedMore, Complete or Failed
//   while (state == HttpRequestReader::State::Complete) {
//       HttpRequest request = reader.TakeRequest();   // KeepAlive() tells what the client wants
//       state = reader.Feed({});              // a further request already buffered?
//   }
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "DevServer/HttpExchange.h"

namespace devserver {

struct HttpReadLimits {
    size_t maxHeadBytes = 16 * 1024;
    size_t maxHeaders = 64;
    size_t maxBodyBytes = 1024 * 1024;
};

class HttpRequestReader {
  public:
    enum class State { NeedMore, Complete, Failed };

    explicit HttpRequestReader(HttpReadLimits limits = {}) : limits_(limits) {}

    // Appends bytes and parses as far as they go.
    State Feed(std::string_view bytes);

    // Some byte of the next request has arrived (blank lines before a request do not count).
    bool Started() const { return started_; }
    bool HeadComplete() const { return headDone_; }
    // The head asked for "100 Continue" before its body; true once per request.
    bool TakeContinueRequest();

    // The complete request; the reader then starts on the bytes after it.
    HttpRequest TakeRequest();
    // Whether the request just taken leaves the connection open.
    bool KeepAlive() const { return takenKeepAlive_; }
    // The method of the request just taken is HEAD (its answer has no body).
    bool IsHead() const { return takenIsHead_; }

    // Set when Feed returned Failed: the status and text to answer before closing.
    int errorStatus() const { return errorStatus_; }
    const std::string& errorText() const { return errorText_; }

  private:
    State Fail(int status, std::string text);
    State ParseHead(std::string_view head);
    State Advance();

    HttpReadLimits limits_;
    std::string buffer_;
    size_t scanFrom_ = 0;  // where the search for the head's end goes on
    bool started_ = false;
    bool headDone_ = false;
    size_t headBytes_ = 0;
    size_t bodyBytes_ = 0;
    bool continueWanted_ = false;
    bool keepAlive_ = true;
    bool isHead_ = false;
    bool takenKeepAlive_ = true;
    bool takenIsHead_ = false;
    bool complete_ = false;
    bool failed_ = false;
    HttpRequest request_;
    int errorStatus_ = 0;
    std::string errorText_;
};

}  // namespace devserver
