// The wire form of the catalogue: request bodies (names, order, values), reply names and
// classes, reply fields (names, order, types, defaults) and the stored player id.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "RedPacketCumulative/Melon/CGMassage/CGCheckRedPacket.h"
#include "RedPacketCumulative/Melon/CGMassage/CGGamePass.h"
#include "RedPacketCumulative/Melon/CGMassage/CGGameProcess.h"
#include "RedPacketCumulative/Melon/CGMassage/CGGetSlotsMoney.h"
#include "RedPacketCumulative/Melon/CGMassage/CGInitModel.h"
#include "RedPacketCumulative/Melon/CGMassage/CGInstallReferrer.h"
#include "RedPacketCumulative/Melon/CGMassage/CGLogin.h"
#include "RedPacketCumulative/Melon/CGMassage/CGReceive.h"
#include "RedPacketCumulative/Melon/CGMassage/CGScratchCard.h"
#include "RedPacketCumulative/Melon/CGMassage/CGSlots.h"
#include "RedPacketCumulative/Melon/CGMassage/CGStartWithdraw.h"
#include "RedPacketCumulative/Melon/CGMassage/CGWakeUp.h"
#include "RedPacketCumulative/Melon/CGMassage/CGWatchAd.h"
#include "RedPacketCumulative/Melon/CountryWithCurrencyEnums.h"
#include "RedPacketCumulative/Melon/DeviceInfo.h"
#include "RedPacketCumulative/Melon/GCMessage/GCCheckRedPacket.h"
#include "RedPacketCumulative/Melon/GCMessage/GCInitModel.h"
#include "RedPacketCumulative/Melon/GCMessage/GCLogin.h"
#include "RedPacketCumulative/Melon/GCMessage/ReplyRegistry.h"
#include "RedPacketCumulative/Melon/RedEnvelopeManager.h"

namespace RedPacketCumulative {
namespace {

// One row of the request table. The base pointer lets different request classes share a vector.
// ownFieldsJson is pasted between the time and the closing brace, so it either starts with a comma
// or is empty for a request without fields of its own.
struct RequestCase {
    const char* name;
    std::shared_ptr<CGBase> request;
    const char* path;
    const char* receiveType;
    const char* ownFieldsJson;  // what follows "userID" and "time"
};

TEST(MessageCatalogue, RequestsSerialiseUserIdTimeThenOwnFieldsInOrder) {
    // The two CGInitModel rows use different constructors. With two numbers the first becomes
    // operateType and gamePackage stays empty; with a text as second argument the first number
    // becomes language and operateType is 0. Passing a number where the package is meant would
    // therefore select the other request without a compile error.
    const std::vector<RequestCase> cases = {
        {"country", std::make_shared<CGInitModel>(4, 0), "/d/init/template",
         "RedPacketCumulative.GCInitModel", R"(,"operateType":4,"language":0,"gamePackage":"")"},
        {"templates", std::make_shared<CGInitModel>(8, std::string("com.fake.pack")),
         "/d/init/template", "RedPacketCumulative.GCInitModel",
         R"(,"operateType":0,"language":8,"gamePackage":"com.fake.pack")"},
        {"progress", std::make_shared<CGGameProcess>(2), "/d/game/process",
         "RedPacketCumulative.GCGameProcess", R"(,"operateType":2)"},
        {"slots", std::make_shared<CGSlots>(), "/d/slot", "RedPacketCumulative.GCSlots", ""},
        {"red", std::make_shared<CGCheckRedPacket>(), "/d/red",
         "RedPacketCumulative.GCCheckRedPacket", ""},
        {"withdraw", std::make_shared<CGStartWithdraw>(), "/d/cash",
         "RedPacketCumulative.GCStartWithdraw", ""},
        {"scratch", std::make_shared<CGScratchCard>(3), "/d/scratch_card",
         "RedPacketCumulative.GCScratchCard", R"(,"scratchGroupId":3)"},
        {"receive", std::make_shared<CGReceive>(4, 2, 0, 5), "/d/receive",
         "RedPacketCumulative.GCReceive",
         R"(,"receiveType":4,"scratchGroupId":2,"onlineRewardTime":0,"cardType":5)"},
        {"watch ad", std::make_shared<CGWatchAd>(2, 3), "/d/watch_ad",
         "RedPacketCumulative.GCWatchAd", R"(,"adType":2,"scratchGroupId":3)"},
        {"wake up", std::make_shared<CGWakeUp>(), "/d/wake_up", "RedPacketCumulative.GCWakeUp", ""},
        {"game pass", std::make_shared<CGGamePass>(), "/d/gamepass",
         "RedPacketCumulative.GCGamePass", ""},
        {"slots money", std::make_shared<CGGetSlotsMoney>(), "",
         "RedPacketCumulative.GCGetSlotsMoney", ""},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both common fields get fixed values so that the body can be compared as one exact
        // string.
        c.request->userID = 42;
        c.request->time = 1767225600123;
        // The comparison is on text, not on parsed JSON, because parsing would hide a change of
        // field order. The scratch row, for example, must give
        // {"userID":42,"time":1767225600123,"scratchGroupId":3} with no spaces.
        EXPECT_EQ(c.request->ToJson(),
                  std::string(R"({"userID":42,"time":1767225600123)") + c.ownFieldsJson + "}");
        EXPECT_EQ(c.request->path, c.path);
        EXPECT_EQ(c.request->GetReceiveType(), c.receiveType);
        // The timestamp text must be the same number that went into the body as time, in plain
        // decimal.
        EXPECT_EQ(c.request->timestamp(), "1767225600123");
    }
}

TEST(MessageCatalogue, InstallReferrerAndLoginCarryTheStoredReferrer) {
    // Stored preferences outlive a single test, so they are cleared first; the login below must
    // find no referrer and send an empty text rather than leave the field out.
    engine::PlayerPrefs::DeleteAll();
    engine::Scene scene;
    scene.MakeActive();
    DeviceInfo::Reset();
    // The language comes from a replaceable source. It returns MX here, which the login is
    // expected to send as the number 8.
    DeviceInfo::SetLanguageSource([] { return static_cast<int>(CountryWithCurrencyEnums::MX); });

    CGLogin withoutReferrer;
    // ordered_json keeps members in the order of the text. The plain json type sorts them by name,
    // which would make the key order check below meaningless.
    auto json = nlohmann::ordered_json::parse(withoutReferrer.ToJson());
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it)
        keys.push_back(it.key());
    // The exact list also fails when a field is added, renamed or dropped, not just when two
    // change places.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "userID", "time", "device", "deviceidfa", "appversion", "deviceudid",
                        "gamePackage", "realGamePackage", "language", "oldUserId", "channelId",
                        "IMEI", "OAID", "Android_id", "InstallReferrer"}));
    EXPECT_EQ(json["device"], "android");
    EXPECT_EQ(json["language"], 8);
    EXPECT_EQ(json["oldUserId"], 0);
    EXPECT_EQ(json["InstallReferrer"], "");
    EXPECT_EQ(json["gamePackage"], RedEnvelopeManager::Instance()->GetFakerPackName());
    // The device id is only required to be present, since its value is not fixed by this test.
    EXPECT_FALSE(withoutReferrer.deviceudid.empty());
    EXPECT_EQ(withoutReferrer.GetReceiveType(), "RedPacketCumulative.GCLogin");

    // The referrer is stored after the first login was built. The requests created from here on
    // pick it up in their constructors, with no further call to fill it in.
    engine::PlayerPrefs::SetString(CGInstallReferrer::INSTALL_REFERRER_KEY, "utm_source=play");
    EXPECT_EQ(CGLogin().InstallReferrer, "utm_source=play");
    CGInstallReferrer referrer;
    referrer.userID = 7;
    referrer.time = 1;
    // Unlike the login, this request carries nothing besides the two common fields and the
    // referrer.
    EXPECT_EQ(referrer.ToJson(), R"({"userID":7,"time":1,"InstallReferrer":"utm_source=play"})");
    EXPECT_EQ(referrer.path, "/d/google/info");
    EXPECT_EQ(referrer.GetReceiveType(), "RedPacketCumulative.GCInstallReferrer");
    // The language source and the preferences are shared by the whole process, so they are put
    // back for the tests that run later.
    DeviceInfo::SetLanguageSource(nullptr);
    DeviceInfo::Reset();
    engine::PlayerPrefs::DeleteAll();
}

TEST(MessageCatalogue, UserIdIsTheStoredDecimalText) {
    engine::PlayerPrefs::DeleteAll();
    // With nothing stored the id reads as 0.
    EXPECT_EQ(CGBase::UserId(), 0);
    // This number is 2^53 + 1, the first positive integer a double cannot hold; a detour through
    // floating point would come back as 9007199254740992. Keeping the id as text preserves it.
    CGBase::SetUserId(9007199254740993);
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerId"), "9007199254740993");
    EXPECT_EQ(CGBase::UserId(), 9007199254740993);
    // The sign survives the round trip as well, so a negative id is not treated as malformed.
    CGBase::SetUserId(-3);
    EXPECT_EQ(CGBase::UserId(), -3);

    engine::LogCapture log;
    // The whole text has to be a number. The leading 12 is not used; the id falls back to 0 and
    // the error names the preference key.
    engine::PlayerPrefs::SetString("PlayerId", "12ab");
    EXPECT_EQ(CGBase::UserId(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayerId"));
    engine::PlayerPrefs::DeleteAll();
}

// Every reply class with every field set: parsing and writing back gives the same text, so
// the names, the order and the types of the fields are exactly these.
TEST(MessageCatalogue, RepliesReadAndWriteEveryFieldByItsWireName) {
    // Adjacent raw literals join into one text per class, without spaces, since the written form
    // must match it byte for byte. The fractions are ones that binary floating point holds
    // exactly, such as 12.5 and 0.25, so they print back with the same digits. Values like
    // 5000000000 for currentGold exceed 32 bits and would change if the field were narrowed.
    const std::vector<std::pair<const char*, std::string>> samples = {
        {"GCInitModel",
         R"({"operateType":4,"userId":17,)"
         R"("dCashTemplate":[{"id":1,"cashType":2,"countryCode":3,"costNum":500,"exchange":0.5,"shortID":6}],)"
         R"("dSlotTemplate":[{"id":1,"condition":10,"bonusType":1,"bonusNum":30,"bonusRate":2,"result":3,"shortID":4}],)"
         R"("countryPage":[{"id":0,"countryCode":"US","currencySymbol":"$","appointLanguage":1}],)"
         R"("countryIdByIp":8,)"
         R"("onlineSpeedTemplate":[{"id":1,"threshold":100,"bonusType":3,"rewardSpeed":12}],)"
         R"("offlineSpeedTemplate":[{"id":2,"threshold":0,"bonusType":3,"rewardSpeed":6}],)"
         R"("dScratchConstantTemplate":{"offlineRewardTime":120,"maxOfflineRewardTime":480,"addOfflineTimePerAd":60,"addOfflineTimeAdLimit":5},)"
         R"("scratchInfoTemplate":[{"id":1,"initCount":5,"countDownTime":3600,"restoreAdCountLimit":3,"displayRewardType":1,"displayRewardNum":100,"goodIconId":4}]})"},
        {"GCLogin",
         R"({"id":9007199254740993,"deviceUdid":"udid","gamePackage":"com.pack","schemeID":2,)"
         R"("totalMoney":12.5,"currentMoney":3.25,"currentMoneyStr":"3.25","todayAdCount":4,)"
         R"("totalAdCount":40,"lastAdTime":1700000,"totalSlotCount":3,"slotConditionProgress":7,)"
         R"("lastSlotTime":1767225600123,"currentGold":5000000000,"totalGold":6000000000,)"
         R"("spreadType":1,"language":8,"realLanguage":9,"gpsAdid":0,"firstLogin":true,)"
         R"("realIp":"198.51.100.4","deviceInfo":"Pixel","createTime":1767225600000,)"
         R"("updateTime":1767225600999,"firstMaxReward":[100,50],"curThirdCoins":0.75,)"
         R"("totalThirdCoins":1.5,"scratchesSurplusArray":[5,4],"scratchesDownTimeArray":[0,30],)"
         R"("scratchesRestoreAdSurplusArray":[3,2],"offlineDurationTime":600000,)"
         R"("maxOfflineTimeLimit":28800,"addOfflineTimeAdSurplusNum":5,"surplusOfflineUseTime":7200})"},
        {"GCGameProcess", R"({"slotConditionProgress":4,"currentGold":120,"result":true})"},
        {"GCSlots",
         R"({"resultIconId":2,"bonusNum":"30","currentMoney":1.25,"currentMoneyStr":"1.25",)"
         R"("currentGold":150,"totalSlotCount":1,"slotConditionProgress":0,"result":true})"},
        {"GCCheckRedPacket", R"({"currentMoneyStr":"3.50","redMoney":"0.25"})"},
        {"GCStartWithdraw", R"({"money":0.5,"melon":20,"succeed":true})"},
        {"GCScratchCard",
         R"({"scratchGroupId":2,"bonusType":3,"goodIconIdList":[1,3,3,4,3,5],"bonusNum":20.5,"cardType":3})"},
        {"GCReceive",
         R"({"bonusNum":0.25,"currentMoney":3.75,"receiveType":4,"scratchGroupId":2,)"
         R"("curThirdCoins":10.5,"totalThirdCoins":20.25,"scratchesSurplusArray":[4,5],)"
         R"("scratchesDownTimeArray":[0,100],"surplusOfflineUseTime":3600,)"
         R"("offlineDurationTime":90000,"bonusType":1})"},
        {"GCWatchAd", R"({"scratchesSurplusArray":[1],"scratchesDownTimeArray":[2],)"
                      R"("scratchesRestoreAdSurplusArray":[3],"scratchGroupId":1,"adType":2,)"
                      R"("surplusOfflineUseTime":60,"addOfflineTimeAdSurplusNum":4})"},
        {"GCWakeUp",
         R"({"scratchesDownTimeArray":[10,20],"offlineDurationTime":1000,"surplusOfflineUseTime":50})"},
    };
    // Ties the table to the registry: registering another reply class fails here until a sample
    // for it is added.
    ASSERT_EQ(samples.size(), ReplyRegistry::All().size());
    for (const auto& [name, text] : samples) {
        SCOPED_TRACE(name);
        const ReplyClass* replyClass = RedEnvelopeManager::GetClassByName(name);
        // The samples use short names; the lookup must find the class before its parse and write
        // functions can be used.
        ASSERT_NE(replyClass, nullptr);
        std::unique_ptr<GCBase> reply = replyClass->Parse(text);
        // The writer gets the reply through its base type, so the registry entry has to pair it
        // with the matching class. A field that is parsed but not written, or written under
        // another name, shows up as a text difference.
        EXPECT_EQ(replyClass->write(*reply), text);
    }
}

TEST(MessageCatalogue, AbsentMembersKeepTheirDefaultsAndAreReportedAbsent) {
    const ReplyClass* login = RedEnvelopeManager::GetClassByName("GCLogin");
    ASSERT_NE(login, nullptr);
    // Three special members at once: one is explicitly null, one is unknown to the class, and the
    // remaining fields are missing altogether. None of these may make the parse fail.
    std::unique_ptr<GCBase> parsed = login->Parse(R"({"id":42,"currentMoneyStr":null,"extra":1})");
    // A cast to a reference throws std::bad_cast on a wrong class, so the test stops here instead
    // of reading unrelated fields.
    auto& reply = dynamic_cast<GCLogin&>(*parsed);
    EXPECT_EQ(reply.id, 42);
    EXPECT_EQ(reply.currentMoneyStr, "");
    EXPECT_FALSE(reply.firstLogin);
    EXPECT_TRUE(reply.firstMaxReward.empty());
    EXPECT_TRUE(reply.HasField("id"));
    // A null member counts as absent, just like one that was not sent. HasField is how a caller
    // tells a sent value from a default, since the field itself looks the same in both cases.
    EXPECT_FALSE(reply.HasField("currentMoneyStr"));
    EXPECT_FALSE(reply.HasField("firstMaxReward"));

    const ReplyClass* templates = RedEnvelopeManager::GetClassByName("GCInitModel");
    std::unique_ptr<GCBase> initModel =
        templates->Parse(R"({"operateType":4,"countryPage":[],"countryIdByIp":6})");
    // An empty array is present, in contrast to a missing one, although both leave the list empty.
    EXPECT_TRUE(initModel->HasField("countryPage"));
    EXPECT_FALSE(initModel->HasField("dSlotTemplate"));
    // A nested object that was not sent equals a default-constructed one.
    EXPECT_EQ(dynamic_cast<GCInitModel&>(*initModel).dScratchConstantTemplate, ConstantTemplate{});
}

TEST(MessageCatalogue, MalformedRepliesFailWithTheReason) {
    const ReplyClass* login = RedEnvelopeManager::GetClassByName("RedPacketCumulative.GCLogin");
    ASSERT_NE(login, nullptr);
    // Each row pairs a reply with a piece of the error text it must cause. Errors inside arrays
    // name the element by index from 0, and 3000000000 has to be refused because it is above
    // 2147483647, the largest signed 32-bit value, rather than wrap to a negative language.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"id":"seven"})", "id"},
        {R"({"firstMaxReward":[1,"x"]})", "firstMaxReward[1]"},
        {R"({"language":3000000000})", "language"},
        {R"({"id":1)", "not JSON"},
        {R"([1,2])", "not a JSON object"},
        {"", "not JSON"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        try {
            login->Parse(text);
            // Reached only when the parse did not throw. The failure is recorded and the loop goes
            // on with the next text.
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& error) {
            // Only std::runtime_error and its subclasses are caught; another exception type would
            // escape and fail the test.
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
}

TEST(MessageCatalogue, ReplyClassesResolveByFullThenShortName) {
    // Asserted rather than expected, because the next check dereferences the same lookup.
    ASSERT_NE(RedEnvelopeManager::GetClassByName("RedPacketCumulative.GCWakeUp"), nullptr);
    EXPECT_EQ(RedEnvelopeManager::GetClassByName("RedPacketCumulative.GCWakeUp")->fullName,
              "RedPacketCumulative.GCWakeUp");
    EXPECT_EQ(RedEnvelopeManager::GetClassByName("GCWakeUp")->fullName,
              "RedPacketCumulative.GCWakeUp");
    // The lookup is exact. The first two names are used as receive types by requests, yet resolve
    // to no reply class. A foreign prefix is not stripped to find the short name, letter case
    // matters, and the namespace alone or an empty name gives null.
    for (const char* unknown : {"RedPacketCumulative.GCInstallReferrer", "GCGamePass",
                                "Other.GCWakeUp", "gcwakeup", "RedPacketCumulative", ""}) {
        EXPECT_EQ(RedEnvelopeManager::GetClassByName(unknown), nullptr) << unknown;
    }
}

TEST(MessageCatalogue, CheckRedPacketParsesItsBalanceText) {
    // Surrounding blanks and a leading plus sign are accepted, so " 12 " reads as 12.
    const std::vector<std::pair<const char*, float>> numbers = {
        {"3.50", 3.5f}, {" 12 ", 12.0f}, {"0", 0.0f}, {"+1.25", 1.25f}};
    for (const auto& [text, value] : numbers) {
        GCCheckRedPacket reply;
        reply.currentMoneyStr = text;
        EXPECT_FLOAT_EQ(reply.currentMoney(), value) << text;
    }
    // The whole text must be a finite number. Reading only a valid prefix would turn "1.5x" into
    // 1.5 and "1,5" into 1, and the standard parsers would accept "nan". An empty text is an error
    // too, not a balance of zero.
    for (const char* text : {"", "abc", "1.5x", "1,5", "nan"}) {
        GCCheckRedPacket reply;
        reply.currentMoneyStr = text;
        // The text is checked when the amount is asked for, not when it is assigned, so callers of
        // currentMoney have to expect the exception.
        EXPECT_THROW(reply.currentMoney(), std::invalid_argument) << text;
    }
}

TEST(MessageCatalogue, CountryNamesFollowTheirCodes) {
    EXPECT_EQ(CountryWithCurrencyEnumsName(CountryWithCurrencyEnums::US), "US");
    EXPECT_EQ(CountryWithCurrencyEnumsName(CountryWithCurrencyEnums::MX), "MX");
    EXPECT_EQ(CountryWithCurrencyEnumsName(CountryWithCurrencyEnums::SA), "SA");
    // The number is pinned as well as the name, since the codes travel as plain integers and
    // inserting a country in the middle would shift the later ones.
    EXPECT_EQ(static_cast<int>(CountryWithCurrencyEnums::SA), 22);
    // A cast puts any integer into the enum unchecked, so the name lookup has to bound both ends:
    // one above SA and one below zero give no name.
    EXPECT_FALSE(CountryWithCurrencyEnumsName(static_cast<CountryWithCurrencyEnums>(23)));
    EXPECT_FALSE(CountryWithCurrencyEnumsName(static_cast<CountryWithCurrencyEnums>(-1)));
}

}  // namespace
}  // namespace RedPacketCumulative
