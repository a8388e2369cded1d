/*
 * Gives HTTP client tests a local peer to talk to. LoopbackServer runs a cpp-httplib server on its
 * own thread, RawCaptureServer handles one connection with plain sockets, and ClosedPort holds a
 * port that does not answer. Each finds its port by binding to a free one, so tests read port() or
 * Url() instead of fixing a number. TestPki issues certificates with OpenSSL and leaves them as
 * PEM files for a TLS server and its client. WaitFor drives the client from the test's thread
 * until an operation ends.
 */
#include "TestServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace engine::test {

namespace {

// Binding to port 0 makes the kernel pick a free port, which getsockname() then reads back into
// port. The socket is bound but not listening: RawCaptureServer calls listen() on it, ClosedPort
// does not. The caller owns the returned descriptor and must close it.
int BoundLoopbackSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server)
    : server_(std::move(server)) {
    // Idle keep-alive connections hold a worker; a short time keeps stop() quick.
    server_->set_keep_alive_timeout(2);
    // httplib takes ownership of the pool returned here. Sixteen workers let that many connections
    // be served at once, so a handler that blocks does not hold up the others.
    server_->new_task_queue = [] { return new httplib::ThreadPool(16); };
}

// stop() makes listen_after_bind() return, which lets join() finish. The joinable() check covers a
// server that was never started, and joining matters because destroying a joinable std::thread
// terminates the process.
LoopbackServer::~LoopbackServer() {
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

// Binds on the caller's thread, so port_ is known and a bind failure throws here rather than
// inside the accept thread. Call it once per object, because assigning to a thread_ that is still
// joinable terminates the process.
void LoopbackServer::Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("cannot bind the test server");
    // Connections queue on the listening socket until the accept loop runs.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() does nothing before the accept loop runs, so wait for it.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The scheme follows the server's dynamic type, since SSLServer derives from Server. The path must
// bring its own leading slash, and port_ is -1 until Start() has bound.
std::string LoopbackServer::Url(const std::string& path, const std::string& host) const {
    const bool tls = dynamic_cast<httplib::SSLServer*>(server_.get()) != nullptr;
    return std::string(tls ? "https" : "http") + "://" + host + ":" + std::to_string(port_) + path;
}

// Listening starts before the thread does, so a client may connect as soon as the constructor
// returns, even if accept() has not been reached.
RawCaptureServer::RawCaptureServer() {
    listenFd_ = BoundLoopbackSocket(port_);
    ::listen(listenFd_, 1);
    thread_ = std::thread([this] {
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0)
            return;
        std::string data;
        char buffer[4096];
        // Total size of head and body in bytes, or npos while the blank line that ends the head
        // has not arrived.
        size_t needed = std::string::npos;
        while (needed == std::string::npos || data.size() < needed) {
            ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            // A closed connection or an error ends the capture, and what has arrived so far
            // becomes the request.
            if (got <= 0)
                break;
            data.append(buffer, static_cast<size_t>(got));
            const size_t headEnd = data.find("\r\n\r\n");
            if (needed == std::string::npos && headEnd != std::string::npos) {
                size_t length = 0;
                const size_t at = data.find("Content-Length: ");
                // A match after headEnd lies in the body and must not count as a header.
                if (at != std::string::npos && at < headEnd) {
                    // 16 is the length of "Content-Length: ". With the head ending at offset 60
                    // and a length of 5, needed becomes 60 + 4 + 5 = 69.
                    length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
                }
                needed = headEnd + 4 + length;
            }
        }
        request_ = data;
        ::send(fd, kResponse, std::char_traits<char>::length(kResponse), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    });
}

RawCaptureServer::~RawCaptureServer() {
    ::shutdown(listenFd_, SHUT_RDWR);  // wakes accept() if no client came
    // The thread must end before the descriptor is closed, or accept() could run on a number
    // already reused for something else.
    if (thread_.joinable())
        thread_.join();
    ::close(listenFd_);
}

// Joining is also the synchronisation: the thread writes request_ without a lock, so it may be
// read only after the join. Later calls return the same text again.
std::string RawCaptureServer::TakeRequest() {
    if (thread_.joinable())
        thread_.join();
    return request_;
}

// Keeping the descriptor open for the object's lifetime stops another process from being given the
// same port.
ClosedPort::ClosedPort() {
    fd_ = BoundLoopbackSocket(port_);
}

ClosedPort::~ClosedPort() {
    ::close(fd_);
}

namespace {

// Owns both OpenSSL objects. The free functions accept null, so a half-filled object is destroyed
// correctly. Pass it by reference, since a copy would free the same pointers twice.
struct Issued {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    ~Issued() {
        EVP_PKEY_free(key);
        X509_free(certificate);
    }
};

// The value uses OpenSSL's configuration syntax. The context names the subject and issuer
// certificates, from which "hash" and "keyid:always" are worked out. X509_add_ext() stores a copy,
// so the extension is freed here.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr)
        throw std::runtime_error("bad certificate extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Issues a certificate; a null issuer makes it self-signed.
void Issue(Issued& out, const char* commonName, const Issued* issuer, const char* altNames) {
    static long serial = 1;
    out.key = EVP_EC_gen("P-256");
    out.certificate = X509_new();
    X509* certificate = out.certificate;
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
    // Starting an hour in the past keeps the certificate valid for a clock that runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, out.key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Number Tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* issuerCertificate = issuer != nullptr ? issuer->certificate : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(issuerCertificate));
    // "hash" is computed from the public key, so the key must be set first. An issued certificate
    // copies its issuer's identifier below, so the CA has to be complete before it issues others.
    AddExtension(certificate, issuerCertificate, NID_subject_key_identifier, "hash");
    if (issuer == nullptr) {
        AddExtension(certificate, issuerCertificate, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate, issuerCertificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(certificate, issuerCertificate, NID_authority_key_identifier, "keyid:always");
        AddExtension(certificate, issuerCertificate, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate, issuerCertificate, NID_key_usage, "critical,digitalSignature");
        AddExtension(certificate, issuerCertificate, NID_ext_key_usage, "serverAuth");
        AddExtension(certificate, issuerCertificate, NID_subject_alt_name, altNames);
    }
    // Signing comes last because the signature covers every field and extension set above.
    X509_sign(certificate, issuer != nullptr ? issuer->key : out.key, EVP_sha256());
}

// Writes either the private key or the certificate. The null cipher leaves the key unencrypted, so
// it loads without a password.
void WritePem(const std::filesystem::path& path, const Issued& issued, bool key) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        throw std::runtime_error("cannot write " + path.string());
    if (key) {
        PEM_write_PrivateKey(file, issued.key, nullptr, nullptr, 0, nullptr, nullptr);
    } else {
        PEM_write_X509(file, issued.certificate);
    }
    std::fclose(file);
}

}  // namespace

// mkdtemp() replaces the X characters in place, so pattern must be writable and afterwards holds
// the real directory name. The OpenSSL objects are freed when the constructor ends, leaving just
// the PEM files.
TestPki::TestPki() {
    std::string pattern = (std::filesystem::temp_directory_path() / "net-pki-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    Issued ca, server, other;
    Issue(ca, "Number Test CA", nullptr, nullptr);
    Issue(server, "127.0.0.1", &ca, "IP:127.0.0.1,DNS:localhost");
    Issue(other, "elsewhere.example", &ca, "DNS:elsewhere.example");
    WritePem(dir_ / "ca.pem", ca, false);
    WritePem(dir_ / "server.pem", server, false);
    WritePem(dir_ / "server-key.pem", server, true);
    WritePem(dir_ / "other.pem", other, false);
    WritePem(dir_ / "other-key.pem", other, true);
}

TestPki::~TestPki() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, as a destructor needs.
    std::filesystem::remove_all(dir_, ignored);
}

// Calls Poll() on the caller's thread about every 2 ms. On timeout it returns normally, so the
// caller must check the operation's state itself.
void WaitFor(HttpClient& client, const HttpOperation& operation, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000));
    while (!operation.isDone() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    client.Poll();  // runs a callback due for an operation aborted meanwhile
}

}  // namespace engine::test
