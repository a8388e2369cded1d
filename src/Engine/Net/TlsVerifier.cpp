#include "Engine/Net/TlsVerifier.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace engine {

namespace {

// Per TLS connection; owned by its SSL_CTX through ex data, so it lives as long as OpenSSL
// may call back into it.
struct Handshake {
    std::shared_ptr<TlsTransferState> transfer;
    std::vector<CertificateProblem> problems;
};

void FreeHandshake(void*, void* pointer, CRYPTO_EX_DATA*, int, long, void*) {
    delete static_cast<Handshake*>(pointer);
}

int HandshakeIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, FreeHandshake);
    return index;
}

std::string SubjectOf(X509* certificate) {
    if (certificate == nullptr)
        return {};
    BIO* bio = BIO_new(BIO_s_mem());
    if (bio == nullptr)
        return {};
    X509_NAME_print_ex(bio, X509_get_subject_name(certificate), 0, XN_FLAG_RFC2253);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string subject(data != nullptr && size > 0 ? std::string(data, size) : std::string());
    BIO_free(bio);
    return subject;
}

Handshake* HandshakeOf(X509_STORE_CTX* store) {
    auto* ssl =
        static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    if (ssl == nullptr)
        return nullptr;
    return static_cast<Handshake*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), HandshakeIndex()));
}

void AddProblem(Handshake& handshake, int code, int depth, X509* certificate) {
    for (const auto& problem : handshake.problems) {
        if (problem.code == code && problem.depth == depth)
            return;
    }
    handshake.problems.push_back(
        {code, depth, X509_verify_cert_error_string(code), SubjectOf(certificate)});
}

// OpenSSL calls this for each certificate and each problem. Problems are only recorded here
// and verification goes on, so the decision below sees all of them at once.
int CollectProblem(int preverifyOk, X509_STORE_CTX* store) {
    if (preverifyOk)
        return 1;
    Handshake* handshake = HandshakeOf(store);
    if (handshake == nullptr)
        return 0;
    AddProblem(*handshake, X509_STORE_CTX_get_error(store), X509_STORE_CTX_get_error_depth(store),
               X509_STORE_CTX_get_current_cert(store));
    return 1;
}

// Replaces OpenSSL's chain verification: runs it in full, then decides on its problems.
int VerifyChain(X509_STORE_CTX* store, void* argument) {
    auto& handshake = *static_cast<Handshake*>(argument);
    handshake.problems.clear();
    const int verified = X509_verify_cert(store);
    if (verified > 0 && handshake.problems.empty())
        return 1;
    if (handshake.problems.empty()) {
        int code = X509_STORE_CTX_get_error(store);
        if (code == X509_V_OK)
            code = X509_V_ERR_UNSPECIFIED;
        AddProblem(handshake, code, X509_STORE_CTX_get_error_depth(store),
                   X509_STORE_CTX_get_current_cert(store));
    }
    TlsTransferState& transfer = *handshake.transfer;
    transfer.lastProblems = handshake.problems;
    bool accept = false;
    if (transfer.hook && transfer.transferActive) {
        try {
            accept = transfer.hook(handshake.problems);
        } catch (...) {
            accept = false;
        }
    }
    if (accept) {
        transfer.acceptedDespiteProblems = true;
        if (transfer.onAcceptedDespiteProblems)
            transfer.onAcceptedDespiteProblems();
        X509_STORE_CTX_set_error(store, X509_V_OK);
        return 1;
    }
    // The first problem is the root cause (later ones often follow from it).
    X509_STORE_CTX_set_error(store, handshake.problems.front().code);
    X509_STORE_CTX_set_error_depth(store, handshake.problems.front().depth);
    return 0;
}

bool IsIpLiteral(const std::string& host) {
    unsigned char address[16];
    return inet_pton(AF_INET, host.c_str(), address) == 1 ||
           inet_pton(AF_INET6, host.c_str(), address) == 1;
}

}  // namespace

std::string TlsVerifier::Install(void* sslContext, const std::shared_ptr<TlsTransferState>& state,
                                 const std::string& host) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    const int index = HandshakeIndex();
    if (index < 0)
        return "cannot attach the certificate check to OpenSSL";
    if (state->addSystemStore && SSL_CTX_set_default_verify_paths(context) != 1) {
        ERR_clear_error();  // a missing system store is not fatal; the extra CA file is loaded
    }
    X509_VERIFY_PARAM* param = SSL_CTX_get0_param(context);
    if (state->checkRevocation)
        X509_VERIFY_PARAM_set_flags(param, X509_V_FLAG_CRL_CHECK);
    if (state->hook) {
        // With a hook curl's own host check is off, so a mismatch reaches the hook as a problem.
        if (host.empty())
            return "no host name to check the certificate against";
        int ok = 0;
        if (IsIpLiteral(host)) {
            ok = X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
        } else {
            X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
            ok = X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
        }
        if (ok != 1) {
            ERR_clear_error();
            return "cannot check the certificate against host '" + host + "'";
        }
    }
    auto* handshake = new Handshake{state, {}};
    delete static_cast<Handshake*>(SSL_CTX_get_ex_data(context, index));
    if (SSL_CTX_set_ex_data(context, index, handshake) != 1) {
        delete handshake;
        return "cannot attach the certificate check to OpenSSL";
    }
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, CollectProblem);
    SSL_CTX_set_cert_verify_callback(context, VerifyChain, handshake);
    return {};
}

}  // namespace engine
