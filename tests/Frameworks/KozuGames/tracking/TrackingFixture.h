// A fresh scene, settings and registry per test, with recording trackers of distinct
// classes (the registry keeps one per class) and a recording analytics SDK.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../BridgeFixture.h"
#include "Frameworks/KozuGames/Config/GameConfigHelper.h"
#include "Frameworks/KozuGames/tracking/DataTrackingManager.h"
#include "Frameworks/KozuGames/tracking/TalkingDataSdk.h"

namespace KozuGames::tracking {

// What every tracker and the SDK were handed, in call order.
struct Journal {
    struct Entry {
        std::string who;
        std::string call;
        std::string eventName;
        std::optional<std::string> label;
        std::optional<TrackParameters> parameters;
        std::optional<TrackParameters> atad;
    };
    std::vector<Entry> entries;

    std::vector<std::string> Who() const {
        std::vector<std::string> who;
        for (const Entry& entry : entries)
            who.push_back(entry.who + "." + entry.call);
        return who;
    }
    // The event names one recipient saw, in order.
    std::vector<std::string> Events(const std::string& who) const {
        std::vector<std::string> names;
        for (const Entry& entry : entries) {
            if (entry.who == who && !entry.eventName.empty())
                names.push_back(entry.eventName);
        }
        return names;
    }
};

class RecordingTracker : public DataTracker {
  public:
    RecordingTracker(Journal& journal, std::string who = "A")
        : journal_(journal), who_(std::move(who)) {}

    void init(const std::optional<std::string>&) override { Note("init"); }
    void doManualInit(bool) override { Note("doManualInit"); }
    void login() override { Note("login"); }
    void trackEvent(const std::string& eventName, const std::optional<std::string>& label,
                    const TrackParameters* parameters,
                    const TrackParameters* atadInfoParameters) override {
        Journal::Entry entry{who_, "trackEvent", eventName, label, std::nullopt, std::nullopt};
        if (parameters)
            entry.parameters = *parameters;
        if (atadInfoParameters)
            entry.atad = *atadInfoParameters;
        journal_.entries.push_back(std::move(entry));
        if (onEvent)
            onEvent();
    }
    void trackLevel(const std::string& type, const std::string& level) override {
        Note("trackLevel", type + ":" + level);
    }
    void userSet(const std::optional<std::string>& parameters) override {
        Note("userSet", parameters.value_or("<null>"));
    }
    void Register() override { Note("register"); }

    std::function<void()> onEvent;

  protected:
    void Note(const char* call, std::optional<std::string> label = std::nullopt) {
        journal_.entries.push_back({who_, call, "", std::move(label), std::nullopt, std::nullopt});
    }

    Journal& journal_;
    std::string who_;
};

class OtherRecordingTracker : public RecordingTracker {
  public:
    using RecordingTracker::RecordingTracker;
};

// Notes each call, then throws.
class ThrowingTracker : public RecordingTracker {
  public:
    using RecordingTracker::RecordingTracker;
    void init(const std::optional<std::string>&) override { Fail("init"); }
    void doManualInit(bool) override { Fail("doManualInit"); }
    void login() override { Fail("login"); }
    void trackEvent(const std::string&, const std::optional<std::string>&, const TrackParameters*,
                    const TrackParameters*) override {
        Fail("trackEvent");
    }
    void trackLevel(const std::string&, const std::string&) override { Fail("trackLevel"); }
    void userSet(const std::optional<std::string>&) override { Fail("userSet"); }
    void Register() override { Fail("register"); }

  private:
    [[noreturn]] void Fail(const char* call) {
        Note(call);
        throw std::runtime_error(std::string("broken ") + call);
    }
};

class RecordingSdk : public TalkingDataSdk {
  public:
    explicit RecordingSdk(Journal& journal) : journal_(journal) {}

    void SessionStarted(const std::string& appKey, const std::string& channelId) override {
        journal_.entries.push_back({"SDK", "SessionStarted", "", appKey + "/" + channelId, {}, {}});
    }
    void SetExceptionReportEnabled(bool enabled) override {
        journal_.entries.push_back(
            {"SDK", enabled ? "ExceptionReportsOn" : "ExceptionReportsOff", "", {}, {}, {}});
    }
    void TrackEvent(const std::string& eventName) override {
        journal_.entries.push_back({"SDK", "TrackEvent", eventName, {}, {}, {}});
    }
    void TrackEventWithParameters(const std::string& eventName, const std::string& label,
                                  const Parameters& parameters) override {
        TrackParameters copy;
        for (const auto& [key, value] : parameters)
            copy.Set(key, value);
        journal_.entries.push_back(
            {"SDK", "TrackEventWithParameters", eventName, label, copy, std::nullopt});
    }
    void SessionStoped() override {
        journal_.entries.push_back({"SDK", "SessionStoped", "", {}, {}, {}});
    }

  private:
    Journal& journal_;
};

class TrackingFixture : public frameworks::testing::BridgeFixture {
  protected:
    TrackingFixture() {
        Config::GameConfigHelper::Reset();
        hub = DataTrackingManager::Instance();
        hub->SetTalkingData(std::make_shared<RecordingSdk>(journal));
    }
    ~TrackingFixture() override {
        // The journal dies before the scene that ends the hub's session.
        if (DataTrackingManager::IsInstantiated())
            DataTrackingManager::Instance()->SetTalkingData(nullptr);
        Config::GameConfigHelper::Reset();
    }

    Journal journal;
    DataTrackingManager* hub = nullptr;
};

}  // namespace KozuGames::tracking
