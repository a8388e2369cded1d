/*
 * Runs HTTP requests on one curl multi handle that is advanced in steps by polling. A request
 * waits in queued_ until a poll configures its easy handle, sits in active_ while curl feeds the
 * body and header callbacks, and leaves its operation in completed_, whose callbacks run last in
 * the poll. The easy handle points into its Transfer, so it has to leave the multi handle before
 * that Transfer is destroyed. HttpClient holds the implementation behind a replaceable pointer:
 * closing swaps in a new one, and an implementation closed from its own callback is parked because
 * its poll is still on the stack.
 */
#include "Engine/Net/HttpClient.h"

#include <atomic>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Net/CurlLibrary.h"
#include "Engine/Net/TlsVerifier.h"

namespace engine {

namespace {

// call_once lets several clients share one initialisation; MakeMulti calls this before it creates
// a multi handle.
void InitCurlOnce() {
    // Never cleaned up: OpenSSL cannot be initialised again after a cleanup, and the
    // memory stays reachable, which is not a leak.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Accepts the characters HTTP allows in a method or header name. Space, colon, control characters
// and bytes from 0x80 up are refused.
bool IsTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9')
        return true;
    // Setting bit 0x20 folds upper case onto lower: 'A' (0x41) becomes 'a' (0x61). The neighbours
    // stay outside the range: '@' becomes 0x60, just below 'a', and '[' becomes 0x7B, just above
    // 'z'.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
        return true;
    // The view's length leaves out the literal's terminator, so a NUL character is not found and
    // counts as invalid.
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// The empty check is needed because all_of is true for an empty range, which would let a nameless
// header through.
bool IsToken(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return IsTokenChar(c); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads a.size() characters from
    // b without knowing where b ends.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 0x7F can be;
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a view into the caller's buffer, so it is valid only as long as that buffer. Line ends
// are stripped at the back only: " text/html\r\n" gives "text/html", and a bare "\r\n" gives an
// empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives "" for a code that is not in the table, which StatusText takes as having nothing to add.
const char* ReasonPhrase(long code) {
    static constexpr std::pair<long, const char*> kPhrases[] = {
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Content Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {422, "Unprocessable Content"},
        {429, "Too Many Requests"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
    };
    for (const auto& [known, phrase] : kPhrases) {
        if (known == code)
            return phrase;
    }
    return "";
}

// IsTlsFailure recognises this text by its address, so table entries for TLS failures must use
// this constant and not a second literal with the same wording.
constexpr const char* kTlsFailureText = "Unable to complete SSL connection";

// Unity's wording for each failure class.
const char* UnityErrorText(CURLcode code) {
    static constexpr std::pair<CURLcode, const char*> kTexts[] = {
        {CURLE_UNSUPPORTED_PROTOCOL, "Unsupported protocol"},
        {CURLE_URL_MALFORMAT, "Malformed URL"},
        {CURLE_COULDNT_RESOLVE_PROXY, "Cannot resolve proxy"},
        {CURLE_COULDNT_RESOLVE_HOST, "Cannot resolve destination host"},
        {CURLE_COULDNT_CONNECT, "Cannot connect to destination host"},
        {CURLE_OPERATION_TIMEDOUT, "Request timeout"},
        {CURLE_SSL_CONNECT_ERROR, kTlsFailureText},
        {CURLE_PEER_FAILED_VERIFICATION, kTlsFailureText},
        {CURLE_SSL_CERTPROBLEM, kTlsFailureText},
        {CURLE_SSL_CIPHER, kTlsFailureText},
        {CURLE_SSL_CACERT_BADFILE, kTlsFailureText},
        {CURLE_SSL_CRL_BADFILE, kTlsFailureText},
        {CURLE_SSL_ISSUER_ERROR, kTlsFailureText},
        {CURLE_SSL_PINNEDPUBKEYNOTMATCH, kTlsFailureText},
        {CURLE_SSL_INVALIDCERTSTATUS, kTlsFailureText},
        {CURLE_SSL_ENGINE_NOTFOUND, kTlsFailureText},
        {CURLE_SSL_ENGINE_SETFAILED, kTlsFailureText},
        {CURLE_SSL_ENGINE_INITFAILED, kTlsFailureText},
        {CURLE_SSL_CLIENTCERT, kTlsFailureText},
        {CURLE_USE_SSL_FAILED, "Destination host does not support SSL"},
        {CURLE_SSL_SHUTDOWN_FAILED, "SSL shutdown failed"},
        {CURLE_GOT_NOTHING, "Received no data in response"},
        {CURLE_SEND_ERROR, "Failed to transmit data"},
        {CURLE_RECV_ERROR, "Failed to receive data"},
        {CURLE_PARTIAL_FILE, "Failed to receive data"},
        {CURLE_TOO_MANY_REDIRECTS, "Redirect limit exceeded"},
        {CURLE_OUT_OF_MEMORY, "Out of memory"},
        {CURLE_WRITE_ERROR, "Unable to write data"},
        {CURLE_READ_ERROR, "Unable to read data"},
        {CURLE_LOGIN_DENIED, "Access denied"},
        {CURLE_REMOTE_ACCESS_DENIED, "Access denied"},
        {CURLE_ABORTED_BY_CALLBACK, "Request aborted"},
        {CURLE_BAD_CONTENT_ENCODING, "Data Processing Error, see Download Handler error"},
        {CURLE_HTTP2, "Generic/unknown HTTP error"},
        {CURLE_HTTP2_STREAM, "Generic/unknown HTTP error"},
        {CURLE_WEIRD_SERVER_REPLY, "Generic/unknown HTTP error"},
        {CURLE_HTTP_RETURNED_ERROR, "Generic/unknown HTTP error"},
        {CURLE_NOT_BUILT_IN, "Not implemented"},
    };
    for (const auto& [known, text] : kTexts) {
        if (known == code)
            return text;
    }
    return "Unknown Error";
}

// Compares pointers, not characters. Codes with their own wording, such as CURLE_USE_SSL_FAILED,
// therefore do not count as TLS failures here, and Complete gives them no certificate details.
bool IsTlsFailure(CURLcode code) {
    return UnityErrorText(code) == kTlsFailureText;
}

// The host of a URL as the certificate must name it: brackets of IPv6 literals removed.
std::string HostOf(const char* url) {
    // Stays empty when the URL cannot be parsed or has no host.
    std::string host;
    CURLU* parsed = curl_url();
    if (parsed == nullptr)
        return host;
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) {
        host = part;
        if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
            // For "[::1]", five characters long, this keeps the three from index 1: "::1".
            host = host.substr(1, host.size() - 2);
        }
        // curl_url_get allocates the part it returns, so it is freed once the text has been copied
        // into host.
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return host;
}

}  // namespace

// A request between Send and completion; owns everything curl points into.
struct Transfer {
    // Shared with the caller of Send, so the result outlives the transfer.
    std::shared_ptr<HttpOperation> operation;
    HttpRequest request;
    // Null until Configure gets as far as creating it; the destructor copes with both cases.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string setupError;  // set when the request cannot start
    std::vector<uint8_t> body;
    std::vector<HttpHeader> headers;
    // The trimmed first line of the latest response, kept for the error text of a status of 400 or
    // more.
    std::string statusLine;
    // Set by OnBody when it stops the transfer. Curl itself reports just a write error, so
    // Complete needs this to tell the two apart.
    bool bodyTooLarge = false;
    std::shared_ptr<TlsTransferState> tls;
    // Starts zeroed, so an empty first character means that no detail was written.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (tls) {
            // The OpenSSL context may outlive the transfer in the connection cache.
            tls->transferActive = false;
            // Both callbacks are cleared before the easy handle goes, because
            // onAcceptedDespiteProblems holds that handle as a raw pointer.
            tls->hook = nullptr;
            tls->onAcceptedDespiteProblems = nullptr;
        }
        if (easy != nullptr)
            curl_easy_cleanup(easy);
        // Freed after the easy handle, which refers to the list without copying it. A null list is
        // accepted.
        curl_slist_free_all(headerList);
    }
};

class HttpClientImpl {
  public:
    explicit HttpClientImpl(const HttpClientOptions& options) : options_(options) {}

    ~HttpClientImpl() {
        // Easy handles are taken out of the multi handle and freed before the multi handle itself
        // is cleaned up, the order curl asks for.
        DropEverything();
        if (multi_ != nullptr)
            curl_multi_cleanup(multi_);
    }

    // Only stores the request and does not touch curl, so bad input shows up as a failed operation
    // in a later poll and not as an error here.
    std::shared_ptr<HttpOperation> Send(HttpRequest request, HttpOperation::Completed onCompleted) {
        auto transfer = std::make_unique<Transfer>();
        // The URL is read here before the next statement moves the request away.
        transfer->operation =
            std::shared_ptr<HttpOperation>(new HttpOperation(request.url, std::move(onCompleted)));
        transfer->request = std::move(request);
        auto operation = transfer->operation;
        queued_.push_back(std::move(transfer));
        return operation;
    }

    void Poll() {
        // Callbacks run while polling_ is set, and curl does not allow its multi functions to be
        // re-entered from its own callbacks, so a nested call returns at once.
        if (polling_)
            return;
        polling_ = true;
        // The order matters: queued requests are set up first, aborted ones are removed before
        // curl spends work on them, and callbacks run last, when active_ is no longer being
        // walked. A request sent from a callback thus starts at the next poll.
        StartQueued();
        DropAborted();
        // Besides saving work, this guarantees a valid multi_: a transfer reaches active_ only
        // after it was added to that handle.
        if (!active_.empty()) {
            int running = 0;
            const CURLMcode status = curl_multi_perform(multi_, &running);
            if (status != CURLM_OK && !reportedPerformError_) {
                reportedPerformError_ = true;  // once: it would repeat every frame
                Debug::LogError(std::string("HttpClient: ") + curl_multi_strerror(status));
            }
            CollectCompleted();
        }
        RunCallbacks();
        polling_ = false;
    }

    bool WaitAll(double timeoutSeconds) {
        // Called from a callback, waiting could make no progress because the nested Poll does
        // nothing, so it just reports the present state.
        if (polling_)
            return activeCount() == 0;
        using Clock = std::chrono::steady_clock;
        // A negative timeout counts as 0. Even then one Poll runs before the deadline is looked
        // at.
        const auto deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(std::max(0.0, timeoutSeconds)));
        for (;;) {
            Poll();
            if (activeCount() == 0)
                return true;
            const auto now = Clock::now();
            if (now >= deadline)
                return false;
            const auto leftMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            // Sleeps until a socket is ready, but for 1 to 50 ms at most. With 3000 ms left it
            // waits up to 50 and polls again; with less than 1 ms left the count truncates to 0
            // and is raised to 1, so the loop does not spin.
            curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::clamp<long>(leftMs, 1, 50)),
                            nullptr);
        }
    }

    // Finished requests whose callbacks are still due are not counted, so a callback does not see
    // its own request here.
    size_t activeCount() const { return queued_.size() + active_.size(); }

    bool polling() const { return polling_; }

    // Ends everything from inside this client's own Poll (a completion callback): the
    // requests in flight are dropped now, and the callbacks still due in this poll are not
    // run. The object itself must live until that Poll returns.
    void CloseFromCallback() {
        DropEverything();
        closing_ = true;
    }

  private:
    // Every request in flight or queued ends as "Request aborted", without its callback.
    void DropEverything() {
        for (auto& transfer : active_) {
            // Must come before active_.clear(), which frees the easy handles.
            curl_multi_remove_handle(multi_, transfer->easy);
            Drop(*transfer->operation);
        }
        for (auto& transfer : queued_)
            Drop(*transfer->operation);
        active_.clear();
        queued_.clear();
    }

    static void Drop(HttpOperation& operation) {
        // An operation that is already done keeps the result it has.
        if (!operation.isDone())
            operation.Finish(HttpResult::ConnectionError, "Request aborted");
        operation.onCompleted_ = nullptr;  // a callback may own its operation
    }

    // Curl's write callback, called once per piece of the body as it arrives. A limit of 0 means
    // no limit.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const size_t limit = transfer.request.maxResponseBytes;
        // The check comes before the append. With a limit of 1000 and 900 bytes held, a piece of
        // 200 is refused whole, and the 900 stay in the body that Complete hands over.
        if (limit != 0 && transfer.body.size() + bytes > limit) {
            transfer.bodyTooLarge = true;
            return 0;  // anything but `bytes` stops the transfer
        }
        transfer.body.insert(transfer.body.end(), data, data + bytes);
        return bytes;
    }

    // Curl calls this once for each header line. The data is not NUL-terminated, so it is read
    // through a view of known length. Every path returns the full byte count, since another value
    // would stop the transfer.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or a 100 Continue) replaces the previous one.
            transfer.headers.clear();
            transfer.statusLine = std::string(Trim(line));
            return bytes;
        }
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            // "X-A: one" followed by a line "  two" becomes the single value "one two". A
            // continuation with no header before it is ignored.
            if (!transfer.headers.empty()) {  // obsolete line folding continues the last value
                auto& value = transfer.headers.back().value;
                std::string_view more = Trim(line);
                if (!more.empty())
                    value += (value.empty() ? "" : " ") + std::string(more);
            }
            return bytes;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return bytes;  // blank end-of-headers line
        transfer.headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
        return bytes;
    }

    static CURLcode OnSslContext(CURL* easy, void* sslContext, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        // The URL of the connection being set up, which a redirect may have changed.
        char* url = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
        std::string host = HostOf(url != nullptr ? url : transfer.request.url.c_str());
        std::string failure = TlsVerifier::Install(sslContext, transfer.tls, host);
        if (failure.empty())
            return CURLE_OK;
        // A longer message is cut to the buffer's size. The returned code ends the transfer and
        // counts as a TLS failure in the error text.
        std::snprintf(transfer.errorBuffer, sizeof(transfer.errorBuffer), "%s", failure.c_str());
        return CURLE_SSL_CERTPROBLEM;
    }

    // Sets up the easy handle; returns why the request cannot start, or "".
    std::string Configure(Transfer& transfer) {
        // The checks come first, so an invalid request creates no curl handle. The request is held
        // by reference inside the transfer, where the body pointer given to curl stays valid.
        const HttpRequest& request = transfer.request;
        const std::string method = request.method.empty() ? "GET" : request.method;
        // The method is copied into the request line, where a space or line break would change the
        // meaning of what follows.
        if (!IsToken(method))
            return "Invalid request method '" + method + "'";
        for (const auto& header : request.headers) {
            if (!IsToken(header.name))
                return "Invalid request header name '" + header.name + "'";
            // A line break in the value would begin another header line, and a NUL would cut the
            // text short when it is passed on as a C string. The explicit length 3 makes the NUL
            // part of the set searched for.
            if (header.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
                return "Invalid value of request header '" + header.name + "'";
            }
        }
        if (request.timeoutSeconds < 0 || request.connectTimeoutSeconds < 0)
            return "Invalid timeout";
        MakeMulti();
        if (multi_ == nullptr)
            return "Out of memory";
        // Stored in the transfer at once, so the early returns below leave the handle to the
        // destructor.
        CURL* easy = transfer.easy = curl_easy_init();
        if (easy == nullptr)
            return "Out of memory";

        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        // Keeps curl from using signals for timeouts, which do not mix with a process that has
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Left unset when empty, because an empty string would tell curl to use no proxy and so
        // override the proxy environment variables.
        if (!request.proxy.empty())
            curl_easy_setopt(easy, CURLOPT_PROXY, request.proxy.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // With a limit of 0 a redirect is not followed: the 3xx response is the result, and
        // Complete treats it as a success because it is below 400. Going past a positive limit
        // ends in "Redirect limit exceeded".
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.redirectLimit > 0 ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.redirectLimit));
        // For curl, 0 means no limit on the whole transfer; for the connect timeout below it means
        // curl's own default.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT,
                         static_cast<long>(request.connectTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClientImpl::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClientImpl::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

        // Tells the header code below whether curl is going to add a Content-Type of its own.
        bool sendsBody = false;
        if (method == "HEAD") {
            // Makes curl finish after the headers; otherwise it would wait for a body that a HEAD
            // response does not carry.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (method == "GET" && request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            // POST, PUT and PATCH count as sending a body even when it is empty, so a length of 0
            // is announced. A DELETE without a body sends none, while a GET with a body takes this
            // path too.
            sendsBody =
                !request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
            if (sendsBody) {
                // The data pointer of an empty vector may be null, and a null POSTFIELDS makes
                // curl ask a read callback for the body. A pointer to an empty string avoids that.
                static const char kEmpty[] = "";
                // The size is given explicitly because curl would otherwise measure the body with
                // strlen and stop at the first zero byte.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(request.body.size()));
                // Curl does not copy this data; it reads from transfer.request until the transfer
                // ends.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                                 request.body.empty()
                                     ? kEmpty
                                     : reinterpret_cast<const char*>(request.body.data()));
            }
            // Setting the post fields has already made the request a POST, so other methods
            // replace just the word in the request line.
            if (method != "POST")
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }

        // Record which headers the caller supplied, so that the removal entries added below do not
        // cancel them.
        bool hasContentType = false, hasExpect = false;
        for (const auto& header : request.headers) {
            hasContentType = hasContentType || EqualsIgnoreCase(header.name, "Content-Type");
            hasExpect = hasExpect || EqualsIgnoreCase(header.name, "Expect");
            // "Name;" is curl's way to send a header with an empty value.
            std::string line =
                header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            if (!Append(transfer.headerList, line))
                return "Out of memory";
        }
        // Headers curl would add on its own: a form Content-Type on bodies and
        // "Expect: 100-continue" on large ones (which costs a round trip).
        if (sendsBody && !hasContentType && !Append(transfer.headerList, "Content-Type:")) {
            return "Out of memory";
        }
        if (!hasExpect && !Append(transfer.headerList, "Expect:"))
            return "Out of memory";
        // The list is not copied either; the transfer owns it for as long as the handle exists.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

        return ConfigureTls(transfer);
    }

    // On failure curl returns null and leaves the old list intact, so list changes only on success
    // and its owner can still free the earlier entries.
    static bool Append(curl_slist*& list, const std::string& line) {
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown == nullptr)
            return false;
        list = grown;
        return true;
    }

    std::string ConfigureTls(Transfer& transfer) {
        const HttpRequest& request = transfer.request;
        CURL* easy = transfer.easy;
        const bool hook = static_cast<bool>(request.certificateCheck);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // With a hook the host name check moves into OpenSSL so that the hook sees a mismatch.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, hook ? 0L : 2L);
        if (!request.extraCaFile.empty()) {
            // Through curl, so that connections are only reused by requests trusting the same
            // CAs; the system store is added back in the OpenSSL context.
            curl_easy_setopt(easy, CURLOPT_CAINFO, request.extraCaFile.c_str());
        }
        if (hook) {
            // Every connection of a hooked request is verified in full: no resumed sessions and
            // no HTTP/2 streams shared with other requests on a connection the hook accepted.
            curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
            curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        }
        if (request.checkRevocation) {
            // Connections checked this way are neither taken from nor left to other requests.
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        }
        transfer.tls = std::make_shared<TlsTransferState>();
        transfer.tls->hook = request.certificateCheck;
        transfer.tls->checkRevocation = request.checkRevocation;
        // A CA file given to curl takes the place of the default one, so the system's CAs need
        // adding only in that case.
        transfer.tls->addSystemStore = !request.extraCaFile.empty();
        // Read by curl when the transfer ends, so setting it during the handshake closes the
        // accepted connection instead of keeping it for others.
        transfer.tls->onAcceptedDespiteProblems = [easy] {
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        };
        // The data pointer is set only if the callback itself was accepted, which depends on
        // curl's TLS back-end.
        const bool ctxOk = curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION,
                                            &HttpClientImpl::OnSslContext) == CURLE_OK &&
                           curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &transfer) == CURLE_OK;
        // Without the callback neither the hook nor the revocation check can run, so an https
        // request asking for either is refused. Requests that want neither go on with curl's own
        // verification.
        if (!ctxOk && (hook || request.checkRevocation) && request.url.starts_with("https")) {
            return "Unable to complete SSL connection (this libcurl has no OpenSSL back-end for "
                   "the certificate check)";
        }
        return {};
    }

    // Creation is tried once per client. If it fails, multi_ stays null and later requests end in
    // "Out of memory" from Configure.
    void MakeMulti() {
        if (multiMade_)
            return;
        multiMade_ = true;
        InitCurlOnce();
        multi_ = curl_multi_init();
        if (multi_ != nullptr) {
            // Curl reads 0 as unlimited, so 0 and negative options are raised to 1.
            curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS,
                              static_cast<long>(std::max(1, options_.maxConnectionsPerHost)));
            // Caps the connections kept in the cache across all hosts, whereas the option above
            // limits each host.
            curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, 32L);
        }
    }

    void StartQueued() {
        if (CurlLibrary::Loading())
            return;  // set up at a later poll rather than wait here for the library
        // Works on a local list and leaves queued_ empty, so it holds only what arrives later.
        auto queued = std::move(queued_);
        queued_.clear();
        for (auto& transfer : queued) {
            HttpOperation& operation = *transfer->operation;
            // Set up here rather than in Send(), so curl (loaded in the background at
            // start) is first needed at the first poll.
            if (!operation.isDone())
                transfer->setupError = Configure(*transfer);
            // Conditions are tested left to right, so the handle is added only if the operation is
            // still wanted and Configure succeeded.
            if (!operation.isDone() && transfer->setupError.empty() &&
                curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
                transfer->setupError = "Out of memory";
            }
            if (operation.isDone() || !transfer->setupError.empty()) {
                if (!operation.isDone()) {
                    operation.Finish(HttpResult::ConnectionError, transfer->setupError);
                }
                // The callback runs later in this same poll. The transfer stays in the local list
                // and is freed at the end of this function; its handle was not added, so there is
                // nothing to remove.
                completed_.push_back(transfer->operation);
                continue;
            }
            active_.push_back(std::move(transfer));
        }
    }

    // Erasing frees the transfer along with its handle, so the handle is removed first and the
    // operation saved. The iterator advances through the value erase returns.
    void DropAborted() {
        for (auto it = active_.begin(); it != active_.end();) {
            if (!(*it)->operation->abortRequested_) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi_, (*it)->easy);
            completed_.push_back((*it)->operation);
            it = active_.erase(it);
        }
    }

    void CollectCompleted() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // Handle and result are copied out first because the message is no longer valid once
            // the handle is removed.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi_, easy);
            auto it = std::find_if(active_.begin(), active_.end(),
                                   [easy](const auto& transfer) { return transfer->easy == easy; });
            if (it == active_.end())
                continue;
            // Complete reads from the transfer and its handle, so erasing comes last. The
            // operation survives through the copy in completed_.
            Complete(**it, code);
            completed_.push_back((*it)->operation);
            active_.erase(it);
        }
    }

    static void Complete(Transfer& transfer, CURLcode code) {
        HttpOperation& operation = *transfer.operation;
        if (operation.isDone())
            return;  // aborted meanwhile
        // Stays 0 when no response arrived.
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        operation.responseCode_ = status;
        operation.responseHeaders_ = std::move(transfer.headers);
        // Handed over before the outcome is judged, so a failed request also carries the headers
        // and the part of the body received.
        operation.body_ = std::move(transfer.body);

        if (code == CURLE_OK) {
            // The transfer itself worked but the server refused: 404 becomes ProtocolError with
            // the status line as its text, while 204 or 304 is a success.
            if (status >= 400) {
                operation.Finish(HttpResult::ProtocolError, StatusText(transfer, status));
            } else {
                operation.Finish(HttpResult::Success, {});
            }
            return;
        }
        // Tested ahead of the general case, where the same event would read "Unable to write
        // data".
        if (transfer.bodyTooLarge) {
            operation.Finish(HttpResult::DataProcessingError,
                             "Data Processing Error (response body larger than " +
                                 std::to_string(transfer.request.maxResponseBytes) + " bytes)");
            return;
        }
        std::string detail =
            transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
        // Problems that the hook accepted are left out, as they did not cause this failure.
        if (IsTlsFailure(code) && transfer.tls && !transfer.tls->lastProblems.empty() &&
            !transfer.tls->acceptedDespiteProblems) {
            // All problems with depth and subject, where curl names only the first.
            detail = "SSL certificate problem: " +
                     DescribeCertificateProblems(transfer.tls->lastProblems);
        }
        const HttpResult result = code == CURLE_BAD_CONTENT_ENCODING
                                      ? HttpResult::DataProcessingError
                                      : HttpResult::ConnectionError;
        // The fixed wording comes first and the specific cause in brackets, as in "Request timeout
        // (...)".
        operation.Finish(result, std::string(UnityErrorText(code)) + " (" + detail + ")");
    }

    // "HTTP/1.1 404 Not Found"; HTTP/2 sends no reason phrase, so the standard one is added.
    static std::string StatusText(const Transfer& transfer, long status) {
        // A second space means a reason is present. "HTTP/2 404" has one space and becomes "HTTP/2
        // 404 Not Found"; "HTTP/1.1 404 Gone away" is kept. OnHeader's trimming matters here,
        // since a trailing space would pass for a reason. With no status line the text starts from
        // "HTTP 404".
        std::string line = transfer.statusLine;
        if (line.empty())
            line = "HTTP " + std::to_string(status);
        const size_t firstSpace = line.find(' ');
        const bool hasReason =
            firstSpace != std::string::npos && line.find(' ', firstSpace + 1) != std::string::npos;
        const std::string reason = ReasonPhrase(status);
        if (!hasReason && !reason.empty())
            line += " " + reason;
        return line;
    }

    void RunCallbacks() {
        // The local list keeps each operation alive during its callback, even if the caller has
        // let go of its own pointer.
        auto completed = std::move(completed_);
        completed_.clear();
        for (auto& operation : completed) {
            // Moved out first so a callback holding its operation does not keep itself alive.
            auto callback = std::move(operation->onCompleted_);
            operation->onCompleted_ = nullptr;
            // closing_ is read again for each operation, so a callback that closes the client
            // silences those after it in the list.
            if (callback && !closing_)
                callback(*operation);
        }
    }

    HttpClientOptions options_;
    CURLM* multi_ = nullptr;
    // Records the attempt, not its success; multi_ tells whether it worked.
    bool multiMade_ = false;
    bool polling_ = false;
    bool reportedPerformError_ = false;
    // Not reset, because a client closed from a callback is replaced rather than used again.
    bool closing_ = false;
    std::vector<std::unique_ptr<Transfer>> queued_;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::vector<std::shared_ptr<HttpOperation>> completed_;
};

namespace {
// Lets PollMain and CloseMain find out whether Main() was ever called without creating the client
// by asking.
std::atomic<bool> g_mainMade{false};
double g_mainSettleSeconds = 0;  // the frame loop's thread only
}  // namespace

// The options are kept as well as passed on, because CloseAll builds a new implementation from
// them.
HttpClient::HttpClient(HttpClientOptions options)
    : options_(options), impl_(std::make_unique<HttpClientImpl>(options)) {}

void HttpClient::CloseAll() {
    if (impl_->polling()) {
        // From a completion callback: the client whose Poll is on the stack is retired, not
        // freed, until that Poll returns; requests sent from here on go to the fresh one.
        impl_->CloseFromCallback();
        retired_ = std::move(impl_);
    }
    // Outside a callback this assignment destroys the old implementation, which drops its requests
    // and closes the connections cached in its multi handle. In a callback impl_ is already empty
    // here.
    impl_ = std::make_unique<HttpClientImpl>(options_);
}

void HttpClient::CloseMain() {
    if (g_mainMade.load(std::memory_order_relaxed))
        Main().CloseAll();
}

// Defined here, where HttpClientImpl is complete, because unique_ptr needs the full type to delete
// it.
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Main() {
    // Built on the first call; the language guarantees this happens once even if threads race.
    static HttpClient client;
    g_mainMade.store(true, std::memory_order_relaxed);
    return client;
}

void HttpClient::PollMain() {
    // Before the first request nothing is in flight, and the client (curl, TLS) need not
    // exist at all: start-up stays lean.
    if (!g_mainMade.load(std::memory_order_relaxed))
        return;
    // The wait also ends as soon as nothing is queued or in flight, so idle frames do not pay for
    // it.
    if (g_mainSettleSeconds > 0)
        Main().WaitAll(g_mainSettleSeconds);
    else
        Main().Poll();
}

void HttpClient::SetMainSettleSeconds(double seconds) {
    g_mainSettleSeconds = seconds;
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request,
                                                HttpOperation::Completed onCompleted) {
    return impl_->Send(std::move(request), std::move(onCompleted));
}

void HttpClient::Poll() {
    // Taken before the call because a callback may run CloseAll, after which impl_ is a different
    // object; the one polled here has then moved to retired_.
    HttpClientImpl* polled = impl_.get();
    polled->Poll();
    if (!polled->polling())
        retired_.reset();
}

bool HttpClient::WaitAll(double timeoutSeconds) {
    // Held for the same reason as in Poll. If a callback closes the client, the wait goes on with
    // the closed one, which has no requests left, so requests sent to its replacement are not
    // waited for.
    HttpClientImpl* waited = impl_.get();
    const bool allDone = waited->WaitAll(timeoutSeconds);
    if (!waited->polling())
        retired_.reset();
    return allDone;
}

size_t HttpClient::activeCount() const {
    // After CloseAll this counts only requests sent to the new implementation.
    return impl_->activeCount();
}

}  // namespace engine
