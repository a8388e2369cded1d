/*
 * Checks, without any TLS connection, the two functions that judge and describe certificate
 * verification problems. The tests build lists of CertificateProblem by hand from OpenSSL
 * verification codes, mostly through Problem, and pass them straight in.
 * TolerateUnknownRevocationOnly gets a table of lists with the answer expected for each;
 * DescribeCertificateProblems gets one list and its text is compared whole.
 */
#include <gtest/gtest.h>
#include <openssl/x509_vfy.h>

#include "Engine/Net/CertificateCheck.h"

namespace engine {
namespace {

CertificateProblem Problem(int code, int depth = 0) {
    return {code, depth, X509_verify_cert_error_string(code), "CN=test"};
}

TEST(CertificateCheckTest, TolerateUnknownRevocationOnlyAcceptsNothingButUnknownStatus) {
    struct Case {
        const char* name;
        std::vector<CertificateProblem> problems;
        bool accepted;
    };
    // An empty list must be refused, so a plain "all entries are tolerable" test is not enough: it
    // would hold for no entries. The mixed lists come in both orders, which catches a check that
    // looks at only the first or only the last problem. A CRL with a bad signature or a malformed
    // field is refused too, although its code also concerns a CRL.
    const Case cases[] = {
        {"no CRL", {Problem(X509_V_ERR_UNABLE_TO_GET_CRL)}, true},
        {"no CRL issuer", {Problem(X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER)}, true},
        {"CRL expired", {Problem(X509_V_ERR_CRL_HAS_EXPIRED)}, true},
        {"CRL not yet valid", {Problem(X509_V_ERR_CRL_NOT_YET_VALID)}, true},
        {"OCSP status unknown", {Problem(X509_V_ERR_OCSP_CERT_UNKNOWN)}, true},
        {"OCSP needed", {Problem(X509_V_ERR_OCSP_VERIFY_NEEDED)}, true},
        {"no CRL at two depths",
         {Problem(X509_V_ERR_UNABLE_TO_GET_CRL, 0), Problem(X509_V_ERR_UNABLE_TO_GET_CRL, 1)},
         true},
        {"nothing to tolerate", {}, false},
        {"revoked", {Problem(X509_V_ERR_CERT_REVOKED)}, false},
        {"OCSP verify failed", {Problem(X509_V_ERR_OCSP_VERIFY_FAILED)}, false},
        {"CRL signature bad", {Problem(X509_V_ERR_CRL_SIGNATURE_FAILURE)}, false},
        {"CRL undecryptable", {Problem(X509_V_ERR_UNABLE_TO_DECRYPT_CRL_SIGNATURE)}, false},
        {"CRL malformed", {Problem(X509_V_ERR_ERROR_IN_CRL_NEXT_UPDATE_FIELD)}, false},
        {"unknown issuer", {Problem(X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY)}, false},
        {"self-signed", {Problem(X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT)}, false},
        {"expired", {Problem(X509_V_ERR_CERT_HAS_EXPIRED)}, false},
        {"wrong host", {Problem(X509_V_ERR_HOSTNAME_MISMATCH)}, false},
        {"wrong IP", {Problem(X509_V_ERR_IP_ADDRESS_MISMATCH)}, false},
        {"unspecified", {Problem(X509_V_ERR_UNSPECIFIED)}, false},
        {"no CRL and expired",
         {Problem(X509_V_ERR_UNABLE_TO_GET_CRL), Problem(X509_V_ERR_CERT_HAS_EXPIRED)},
         false},
        {"expired and no CRL",
         {Problem(X509_V_ERR_CERT_HAS_EXPIRED), Problem(X509_V_ERR_UNABLE_TO_GET_CRL)},
         false},
        {"no CRL and untrusted chain",
         {Problem(X509_V_ERR_UNABLE_TO_GET_CRL, 0),
          Problem(X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, 1)},
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TolerateUnknownRevocationOnly(c.problems), c.accepted) << c.name;
    }
}

TEST(CertificateCheckTest, DescriptionNamesEveryProblemWithDepthAndSubject) {
    // The second problem has neither text nor subject, so the description falls back to the number
    // of the code, 23 for X509_V_ERR_CERT_REVOKED, and leaves the subject out of the brackets.
    const std::string text = DescribeCertificateProblems(
        {Problem(X509_V_ERR_UNABLE_TO_GET_CRL, 0), {X509_V_ERR_CERT_REVOKED, 1, "", ""}});
    EXPECT_EQ(text, "unable to get certificate CRL (depth 0, CN=test); error 23 (depth 1)");
}

}  // namespace
}  // namespace engine
