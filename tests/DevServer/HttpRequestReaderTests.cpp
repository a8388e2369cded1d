// The connection front's request reader: requests come out whole however the bytes are split,
// one after another when pipelined, and anything malformed or too large fails with the status
// to answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevServer/HttpRequestReader.h"

namespace devserver {
namespace {

using State = HttpRequestReader::State;

// A body of exactly Content-Length bytes, a doubled slash that must come back unchanged in the
// path, and HTTP/1.1 with no Connection header, which is why the tests expect KeepAlive() to be
// true.
const std::string kPost =
    "POST //d/login?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\ntimestamp: 1700000000123\r\n"
    "Content-Length: 5\r\n\r\nhello";

TEST(HttpRequestReaderTest, ARequestSplitAnywhereComesOutWhole) {
    // Both ends count: split 0 feeds an empty piece first, which must give NeedMore, and split
    // equal to the size feeds everything at once, so no second Feed follows.
    for (size_t split = 0; split <= kPost.size(); ++split) {
        HttpRequestReader reader;
        State first = reader.Feed(kPost.substr(0, split));
        if (split < kPost.size()) {
            ASSERT_EQ(first, State::NeedMore) << split;
            ASSERT_EQ(reader.Feed(kPost.substr(split)), State::Complete) << split;
        } else {
            ASSERT_EQ(first, State::Complete);
        }
        HttpRequest request = reader.TakeRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "//d/login");
        EXPECT_EQ(request.query, "x=1");
        EXPECT_EQ(request.body, "hello");
        // Sent in lower case and looked up in upper case, since header names compare without
        // regard to case. The ASSERT stops the test before the next line could dereference a null
        // pointer.
        ASSERT_NE(FindHeader(request.headers, "TIMESTAMP"), nullptr);
        EXPECT_EQ(*FindHeader(request.headers, "timestamp"), "1700000000123");
        EXPECT_TRUE(reader.KeepAlive());
    }
}

TEST(HttpRequestReaderTest, PipelinedRequestsComeOutInOrderWithTheirOwnConnectionChoice) {
    HttpRequestReader reader;
    // The leading empty line has to be skipped before the first request line. All three requests
    // go in with a single Feed, so the later two must wait inside the reader.
    std::string bytes = "\r\n" + kPost +
                        "GET /config/a%20b HTTP/1.1\r\nConnection: close\r\n\r\n"
                        "GET /x HTTP/1.0\r\n\r\n";
    ASSERT_EQ(reader.Feed(bytes), State::Complete);
    EXPECT_EQ(reader.TakeRequest().body, "hello");
    // KeepAlive() answers for the request just taken: still true here, although the buffered next
    // one carries "Connection: close".
    EXPECT_TRUE(reader.KeepAlive());
    // An empty Feed adds no bytes but moves on to the next buffered request. Without it the
    // requests already received would wait for new input.
    ASSERT_EQ(reader.Feed({}), State::Complete);
    EXPECT_EQ(reader.TakeRequest().path, "/config/a b");
    EXPECT_FALSE(reader.KeepAlive());
    ASSERT_EQ(reader.Feed({}), State::Complete);
    EXPECT_EQ(reader.TakeRequest().path, "/x");
    EXPECT_FALSE(reader.KeepAlive());  // HTTP/1.0 closes unless asked otherwise
    // With the buffer used up, an empty Feed finds nothing to complete, and Started() is false
    // because no part of a further request has arrived.
    EXPECT_EQ(reader.Feed({}), State::NeedMore);
    EXPECT_FALSE(reader.Started());
}

TEST(HttpRequestReaderTest, MalformedOrOversizedRequestsFailWithTheirStatus) {
    // Small limits let short inputs cross them: a declared length of 101 against 100, five headers
    // against four, a 300-byte value against a 256-byte head.
    HttpReadLimits limits;
    limits.maxHeadBytes = 256;
    limits.maxHeaders = 4;
    limits.maxBodyBytes = 100;
    struct Case {
        std::string bytes;
        int status;
    };
    // The 413 case sends no body, so the declared length alone must cause the refusal. The
    // twenty-digit length exceeds what 64 bits can hold and counts as malformed, hence 400 and not
    // 413.
    const std::vector<Case> cases = {
        {"GET\r\n\r\n", 400},
        {"get / HTTP/1.1\r\n\r\n", 400},
        {"GET  / HTTP/1.1\r\n\r\n", 400},
        {"GET http://host/ HTTP/1.1\r\n\r\n", 400},
        {"GET /%zz HTTP/1.1\r\n\r\n", 400},
        {"GET /%00 HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 505},
        {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nBad name: x\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nA: b\r\n folded\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nA: b\x01\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
        {"POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", 413},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {"POST / HTTP/1.1\r\nExpect: something\r\n\r\n", 417},
        {"GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nE: 5\r\n\r\n", 431},
        {"GET / HTTP/1.1\r\nA: " + std::string(300, 'x') + "\r\n\r\n", 431},
        {"GET / HTTP/1.1\r\nA: " + std::string(300, 'x'), 431},  // no end of head in sight
    };
    for (const auto& c : cases) {
        // Each case needs its own reader, because a failed one refuses even the valid request fed
        // to it below.
        HttpRequestReader reader(limits);
        EXPECT_EQ(reader.Feed(c.bytes), State::Failed) << c.bytes;
        EXPECT_EQ(reader.errorStatus(), c.status) << c.bytes;
        EXPECT_FALSE(reader.errorText().empty());
        EXPECT_EQ(reader.Feed("GET / HTTP/1.1\r\n\r\n"), State::Failed);  // stays failed
    }
}

TEST(HttpRequestReaderTest, AnExpectedBodyIsAskedForOnce) {
    HttpRequestReader reader;
    // The head arrives alone, as from a client that holds its body back until it gets a 100
    // Continue. The state is still NeedMore, so HeadComplete() is what tells this apart from a
    // partial head.
    EXPECT_EQ(reader.Feed("POST /r HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n"),
              State::NeedMore);
    EXPECT_TRUE(reader.HeadComplete());
    // Taking the request for a 100 Continue also clears it, so a caller that polls after each Feed
    // sends the interim answer a single time.
    EXPECT_TRUE(reader.TakeContinueRequest());
    EXPECT_FALSE(reader.TakeContinueRequest());
    EXPECT_EQ(reader.Feed("abc"), State::Complete);
    EXPECT_EQ(reader.TakeRequest().body, "abc");
}

}  // namespace
}  // namespace devserver
