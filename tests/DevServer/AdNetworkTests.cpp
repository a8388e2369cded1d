/*
 * Requests are built by hand and passed straight to AdNetwork::Handle, and the tests check the
 * status and JSON body that come back. Units supplies the settings and LoadBody performs a load; a
 * load that fills carries an impression id, which a later POST to /ad/impression turns into
 * revenue, so the load has to come first. The number given to each network seeds its fill draws,
 * which makes a run repeatable.
 */
#include "DevServer/AdNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

namespace devserver {
namespace {

using nlohmann::json;

// The query goes in exactly as written, so a caller has to percent-encode it.
HttpRequest Get(const std::string& path, const std::string& query) {
    return {"GET", path, query, {}, "", "127.0.0.1"};
}

// A load without a fill passes the status check too, because the answer stands in the body. The
// check does not stop the test: a refused load goes on to the parse, which throws if the body is
// not JSON.
json LoadBody(AdNetwork& network, const std::string& unit, const std::string& format = "rewarded") {
    HttpResponse response = network.Handle(Get("/ad/load", "unit=" + unit + "&format=" + format));
    EXPECT_EQ(response.status, 200) << response.body;
    return json::parse(response.body);
}

AdNetworkSettings Units(double fillRate) {
    AdNetworkSettings settings;
    // Set before the copy below, so both units inherit the zero wait and a thousand loads stay
    // quick.
    settings.defaults.latencyMs = 0;
    AdUnitSettings unit = settings.defaults;
    unit.fillRate = fillRate;
    unit.ecpm = 25;
    unit.seconds = 30;
    unit.skippable = true;
    unit.skipAfterSeconds = 7;
    settings.units["u1"] = unit;
    settings.units["u2"] = unit;
    return settings;
}

TEST(AdNetworkSettingsTest, UnitsStartFromTheDefaultsAndOutOfRangeValuesAreRefused) {
    auto settings = AdNetworkSettings::Parse(R"({
        "default": {"fillRate": 0.5, "ecpm": 3, "creative": {"seconds": 20}},
        "units": {"a": {"latencyMs": 10, "creative": {"kind": "image", "skippable": true}}}})");
    ASSERT_TRUE(settings);
    const AdUnitSettings& a = settings->For("a");
    EXPECT_EQ(a.fillRate, 0.5);
    EXPECT_EQ(a.ecpm, 3);
    EXPECT_EQ(a.latencyMs, 10);
    EXPECT_EQ(a.seconds, 20);
    EXPECT_EQ(a.creativeKind, "image");
    EXPECT_TRUE(a.skippable);
    // An unlisted unit gets the parsed defaults; these name no latency, so the built-in value
    // remains.
    EXPECT_EQ(settings->For("unknown").latencyMs, AdUnitSettings{}.latencyMs);

    for (const char* bad : {
             "[]",
             "{",
             R"({"default": {"fillRate": 1.5}})",
             R"({"default": {"latencyMs": 600000}})",
             R"({"default": {"ecpm": "ten"}})",
             R"({"units": {"a": {"creative": {"kind": "audio"}}}})",
             R"({"units": {"a": {"creative": {"seconds": -1}}}})",
             R"({"units": {"a": {"creative": {"skippable": 1}}}})",
             R"({"units": []})",
         }) {
        // Declared inside the loop so that a message left by one case cannot satisfy the check of
        // the next.
        std::string error;
        EXPECT_FALSE(AdNetworkSettings::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(AdNetworkTest, AFillDescribesTheCreativeAndPaysItsImpressionOnce) {
    AdNetwork network(Units(1.0), 7);
    json fill = LoadBody(network, "u1");
    ASSERT_TRUE(fill["fill"].get<bool>());
    EXPECT_EQ(fill["unit"], "u1");
    EXPECT_EQ(fill["ecpm"], 25);
    // The eCPM is a price per thousand impressions: 25 / 1000 = 0.025 for one.
    EXPECT_DOUBLE_EQ(fill["revenue"].get<double>(), 0.025);
    EXPECT_EQ(fill["creative"], json::parse(R"({"kind":"video","seconds":30,"skippable":true,
                                                 "skipAfterSeconds":7})"));

    HttpRequest claim{
        "POST", "/ad/impression", "", {}, json{{"impression", fill["impression"]}}.dump(), ""};
    HttpResponse paid = network.Handle(claim);
    ASSERT_EQ(paid.status, 200) << paid.body;
    EXPECT_DOUBLE_EQ(json::parse(paid.body)["revenue"].get<double>(), 0.025);
    EXPECT_EQ(network.Handle(claim).status, 404);  // counted once
    ASSERT_EQ(network.Impressions().size(), 1u);
    EXPECT_EQ(network.Impressions()[0].creativeId, fill["creativeId"]);
}

TEST(AdNetworkTest, FillsFollowTheSeededFillRatePerUnit) {
    AdNetwork first(Units(0.3), 42);
    AdNetwork again(Units(0.3), 42);
    int fills = 0;
    for (int i = 0; i < 1000; ++i) {
        bool fill = LoadBody(first, "u1")["fill"].get<bool>();
        fills += fill;
        // The same seed draws the same sequence, whatever other units do in between.
        LoadBody(again, "u2");
        // The extra u2 load would shift u1's draws if the units shared one sequence.
        EXPECT_EQ(LoadBody(again, "u1")["fill"].get<bool>(), fill);
    }
    // 1000 loads at 0.3 give 300 expected fills with a standard deviation of about 14.5, so 55
    // allows nearly four deviations.
    EXPECT_NEAR(fills, 300, 55);
    EXPECT_EQ(first.LoadCount("u1"), 1000);

    AdNetwork never(Units(0.0), 42);
    json none = LoadBody(never, "u1");
    EXPECT_FALSE(none["fill"].get<bool>());
    // This code is a field of the body; the HTTP status is still 200, as LoadBody checks.
    EXPECT_EQ(none["code"], 204);
}

TEST(AdNetworkTest, BadRequestsAreRefused) {
    AdNetwork network(Units(1.0), 1);
    // The 2000 spaces are not JSON either, so 413 rather than 400 shows that the size is judged
    // before the parse. No load fills here, so fill-99 is unknown.
    struct Case {
        HttpRequest request;
        int status;
    } cases[] = {
        {Get("/ad/load", "format=rewarded"), 400},
        {Get("/ad/load", "unit=u1&format=video"), 400},
        {Get("/ad/load", "unit=a%20b&format=rewarded"), 400},
        {{"POST", "/ad/load", "unit=u1&format=rewarded", {}, "", ""}, 405},
        {{"POST", "/ad/impression", "", {}, "not json", ""}, 400},
        {{"POST", "/ad/impression", "", {}, R"({"impression":"fill-99"})", ""}, 404},
        {{"POST", "/ad/impression", "", {}, std::string(2000, ' '), ""}, 413},
        {Get("/ad/elsewhere", ""), 404},
    };
    for (const Case& c : cases)
        EXPECT_EQ(network.Handle(c.request).status, c.status)
            << c.request.path << "?" << c.request.query;
    EXPECT_EQ(LoadBody(network, "u%31")["unit"], "u1");  // the query is decoded
}

TEST(AdNetworkTest, AStoppingServerCutsTheLatencyShort) {
    AdNetworkSettings settings = Units(1.0);
    settings.units["u1"].latencyMs = AdUnitSettings::kMaxLatencyMs;
    AdNetwork network(settings, 1);
    // Must precede the load, which blocks this thread until it is answered.
    network.SetStopping(true);
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(LoadBody(network, "u1")["fill"].get<bool>());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace devserver
