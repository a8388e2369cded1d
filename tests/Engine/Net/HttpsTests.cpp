/*
 * Checks how HttpClient verifies TLS servers: trust in the CA, the match of host and certificate,
 * revocation and the certificateCheck hook. HttpsTest runs two HTTPS servers with certificates
 * from one test PKI, the second issued for another host, and a request trusts that PKI only when
 * extraCaFile names its CA. Tests with a RecordingHook compare what the hook was told with the
 * result of the operation; the rest look at the result and its error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/x509_vfy.h>

#include <stdexcept>

#include "Engine/Net/HttpClient.h"
#include "TestServers.h"

namespace engine {
namespace {

using test::LoopbackServer;
using test::WaitFor;
using ::testing::HasSubstr;
using ::testing::StartsWith;

void AddRoutes(httplib::Server& server) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure hello", "text/plain");
    });
    server.Get("/port", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::to_string(request.remote_port), "text/plain");
    });
}

// Records what the hook was asked and answers as told.
struct RecordingHook {
    // Refuses unless told otherwise, so a test that forgets to choose an answer does not accept a
    // connection by accident.
    explicit RecordingHook(bool answerToGive = false) : answer(answerToGive) {}
    bool answer;
    int calls = 0;
    // Holds the list from the latest call only; each call replaces it.
    std::vector<CertificateProblem> problems;

    // The returned function keeps a pointer to this object, so the hook must outlive the requests
    // that use it and must not be moved in the meantime.
    CertificateCheck Check() {
        return [this](const std::vector<CertificateProblem>& seen) {
            ++calls;
            problems = seen;
            return answer;
        };
    }
};

class HttpsTest : public ::testing::Test {
  protected:
    // The certificate and key paths come from pki_, which is declared first and so is ready when
    // the servers are built. The client is declared last and is destroyed first, closing its
    // connections while the servers still exist.
    HttpsTest()
        : server_(std::make_unique<httplib::SSLServer>(pki_.serverCertFile().c_str(),
                                                       pki_.serverKeyFile().c_str())),
          otherHost_(std::make_unique<httplib::SSLServer>(pki_.otherHostCertFile().c_str(),
                                                          pki_.otherHostKeyFile().c_str())) {
        AddRoutes(server_.server());
        AddRoutes(otherHost_.server());
        otherHost_.Start();
        // Sends a request on to the other server by name.
        const std::string away = otherHost_.Url("/hello", "localhost");
        // The URL is captured by value because the local is gone by the time the handler runs. The
        // route is added before server_ starts, which is why otherHost_ is set up first.
        server_.server().Get("/away", [away](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(away);
        });
        server_.Start();
    }

    std::shared_ptr<HttpOperation> Run(const HttpRequest& request) {
        auto operation = client_.Send(request);
        WaitFor(client_, *operation);
        return operation;
    }

    // Adds the test CA for this request only; without it the servers' certificates have no known
    // issuer.
    HttpRequest Trusting(std::string url) {
        HttpRequest request = HttpRequest::Get(std::move(url));
        request.extraCaFile = pki_.caFile();
        return request;
    }

    test::TestPki pki_;
    LoopbackServer server_;
    LoopbackServer otherHost_;
    HttpClient client_;
};

TEST_F(HttpsTest, TrustedCaIsAcceptedWithoutAskingTheHookAndConnectionIsKept) {
    RecordingHook hook;
    for (bool withHook : {false, true}) {
        SCOPED_TRACE(withHook ? "with hook" : "without hook");
        HttpRequest request = Trusting(server_.Url("/port"));
        if (withHook)
            request.certificateCheck = hook.Check();
        auto first = Run(request);
        auto second = Run(request);
        ASSERT_EQ(first->result(), HttpResult::Success) << first->error();
        ASSERT_EQ(second->result(), HttpResult::Success) << second->error();
        EXPECT_EQ(first->text(), second->text());  // one kept-alive connection
    }
    // The hook is a second opinion on failures, not a filter for every connection: a chain that
    // verifies never reaches it.
    EXPECT_EQ(hook.calls, 0);

    // The same certificate covers both the IP address and the name localhost, so later mismatches
    // on the other server are due to its certificate and not to the way the URL is written.
    auto byName = Run(Trusting(server_.Url("/hello", "localhost")));
    EXPECT_EQ(byName->result(), HttpResult::Success) << byName->error();
}

TEST_F(HttpsTest, UntrustedCaIsRejectedWithoutHook) {
    auto operation = Run(HttpRequest::Get(server_.Url("/hello")));
    EXPECT_EQ(operation->result(), HttpResult::ConnectionError);
    EXPECT_THAT(operation->error(), StartsWith("Unable to complete SSL connection ("));
    // Part of OpenSSL's own text for an issuer that is not found, so the reason for the failure is
    // passed on to the caller.
    EXPECT_THAT(operation->error(), HasSubstr("local issuer"));
    EXPECT_TRUE(operation->body().empty());
}

TEST_F(HttpsTest, HookIsAskedWithTheProblemsAndDecides) {
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "accepts" : "refuses");
        RecordingHook hook(answer);
        HttpRequest request = HttpRequest::Get(server_.Url("/hello"));
        request.certificateCheck = hook.Check();
        auto operation = Run(request);
        EXPECT_EQ(hook.calls, 1);
        ASSERT_FALSE(hook.problems.empty());
        // The request does not trust the test CA, so the first problem is the missing issuer of
        // the server's own certificate, at depth 0.
        EXPECT_EQ(hook.problems.front().code, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY);
        EXPECT_EQ(hook.problems.front().depth, 0);
        EXPECT_THAT(hook.problems.front().subject, HasSubstr("CN=127.0.0.1"));
        if (answer) {
            ASSERT_EQ(operation->result(), HttpResult::Success) << operation->error();
            EXPECT_EQ(operation->text(), "secure hello");
        } else {
            EXPECT_EQ(operation->result(), HttpResult::ConnectionError);
            EXPECT_THAT(operation->error(), StartsWith("Unable to complete SSL connection ("));
            // A refusal by the hook still names the certificate in the error, so the caller sees
            // more than a bare failure.
            EXPECT_THAT(operation->error(), HasSubstr("CN=127.0.0.1"));
        }
    }
}

TEST_F(HttpsTest, ThrowingHookRefuses) {
    HttpRequest request = HttpRequest::Get(server_.Url("/hello"));
    request.certificateCheck = [](const std::vector<CertificateProblem>&) -> bool {
        // The exception must not escape from Run; it counts as a refusal, so a broken hook cannot
        // let a connection through.
        throw std::runtime_error("hook failed");
    };
    EXPECT_EQ(Run(request)->result(), HttpResult::ConnectionError);
}

TEST_F(HttpsTest, ConnectionAcceptedByTheHookIsNeverReused) {
    RecordingHook hook(true);
    HttpRequest request = HttpRequest::Get(server_.Url("/port"));
    request.certificateCheck = hook.Check();
    auto first = Run(request);
    auto second = Run(request);
    ASSERT_EQ(first->result(), HttpResult::Success) << first->error();
    ASSERT_EQ(second->result(), HttpResult::Success) << second->error();
    // Two calls and two different client ports show that the second request opened a new
    // connection and was judged afresh. Had it reused the first, the answer given for one request
    // would have covered another.
    EXPECT_EQ(hook.calls, 2);
    EXPECT_NE(first->text(), second->text());

    // A request without the hook gets no free ride on anything the hook accepted.
    auto strict = Run(HttpRequest::Get(server_.Url("/port")));
    EXPECT_EQ(strict->result(), HttpResult::ConnectionError);
}

TEST_F(HttpsTest, HostMismatchRejectsAndReachesTheHookAsAProblem) {
    auto strict = Run(Trusting(otherHost_.Url("/hello")));
    EXPECT_EQ(strict->result(), HttpResult::ConnectionError);
    EXPECT_THAT(strict->error(), StartsWith("Unable to complete SSL connection ("));

    struct Case {
        const char* host;
        int code;
    };
    // The certificate comes from the trusted CA but names neither host, so the mismatch is the
    // only problem. OpenSSL has separate codes for an address and a name, and the hook must get
    // the one that fits the URL.
    for (const Case& c : {Case{"127.0.0.1", X509_V_ERR_IP_ADDRESS_MISMATCH},
                          Case{"localhost", X509_V_ERR_HOSTNAME_MISMATCH}}) {
        SCOPED_TRACE(c.host);
        RecordingHook hook(false);
        HttpRequest request = Trusting(otherHost_.Url("/hello", c.host));
        request.certificateCheck = hook.Check();
        EXPECT_EQ(Run(request)->result(), HttpResult::ConnectionError);
        ASSERT_EQ(hook.problems.size(), 1u);
        EXPECT_EQ(hook.problems[0].code, c.code);
        EXPECT_EQ(hook.problems[0].depth, 0);

        // Run again with the standard hook: a wrong host is not an unknown revocation status, so
        // it is refused as well.
        request.certificateCheck = TolerateUnknownRevocationOnly;
        EXPECT_EQ(Run(request)->result(), HttpResult::ConnectionError);
    }
}

TEST_F(HttpsTest, RedirectedConnectionIsCheckedAgainstTheNewHost) {
    RecordingHook hook(false);
    HttpRequest request = Trusting(server_.Url("/away"));
    request.certificateCheck = hook.Check();
    auto operation = Run(request);
    EXPECT_EQ(operation->result(), HttpResult::ConnectionError);
    ASSERT_EQ(hook.problems.size(), 1u);
    EXPECT_EQ(hook.problems[0].code, X509_V_ERR_HOSTNAME_MISMATCH);  // "localhost", not the IP
}

TEST_F(HttpsTest, UnknownRevocationStatusIsToleratedOnlyByTheStandardHook) {
    struct Case {
        const char* name;
        bool trustCa;
        bool tolerate;
        HttpResult expected;
    };
    // No CRL is supplied, so the revocation status cannot be found out. Without a hook that alone
    // fails a trusted chain. The tolerant hook lets it pass, but in the last row the unknown
    // issuer is a problem as well, and one intolerable problem is enough to refuse.
    const Case cases[] = {
        {"trusted, no hook", true, false, HttpResult::ConnectionError},
        {"trusted, tolerant hook", true, true, HttpResult::Success},
        {"untrusted, tolerant hook", false, true, HttpResult::ConnectionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = HttpRequest::Get(server_.Url("/hello"));
        if (c.trustCa)
            request.extraCaFile = pki_.caFile();
        if (c.tolerate)
            request.certificateCheck = TolerateUnknownRevocationOnly;
        request.checkRevocation = true;
        auto operation = Run(request);
        EXPECT_EQ(operation->result(), c.expected) << operation->error();
        if (c.expected != HttpResult::Success) {
            EXPECT_THAT(operation->error(), StartsWith("Unable to complete SSL connection ("));
        }
        if (c.trustCa && !c.tolerate) {
            // Shows that the trusted chain failed over revocation and not for some other TLS
            // reason.
            EXPECT_THAT(operation->error(), HasSubstr("unable to get certificate CRL"));
        }
    }
}

TEST_F(HttpsTest, UnreadableExtraCaFileFailsWithTlsError) {
    HttpRequest request = HttpRequest::Get(server_.Url("/hello"));
    // A CA file that cannot be read must fail the request, not be skipped, so the caller learns
    // that the trust it asked for was not set up.
    request.extraCaFile = pki_.caFile() + ".missing";
    auto operation = Run(request);
    EXPECT_EQ(operation->result(), HttpResult::ConnectionError);
    EXPECT_THAT(operation->error(), StartsWith("Unable to complete SSL connection ("));
}

}  // namespace
}  // namespace engine
