/*
 * Drives the simulated Java side that the game's Android bridge talks to. Host classes are
 * registered by name with typed methods and fields; AndroidJavaClass and AndroidJavaObject look
 * members up there, convert the values and throw AndroidJavaException when something does not
 * match. The way back is covered too: proxies answer at once by method name, while
 * UnitySendMessage texts wait for a later frame on the main thread.
 */
#include "Frameworks/KozuGames/android/AndroidHost.h"

#include <gtest/gtest.h>

#include "../../BridgeFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/android/AndroidJavaClass.h"
#include "Frameworks/KozuGames/android/AndroidJavaException.h"
#include "Frameworks/KozuGames/android/AndroidJavaProxy.h"
#include "Frameworks/KozuGames/android/HostMessageReceiver.h"

namespace KozuGames::android {
namespace {

using K = JavaKind;

class AndroidHostTest : public frameworks::testing::BridgeFixture {
  protected:
    // A host class with one of every kind, for the call and conversion rules.
    static void RegisterProbe() {
        HostClass probe{"cn.test.Probe", {}, {}, {}};
        probe.Static("getInstance", {}, K::Object, [](const JavaArgs&) {
            // The object carries little more than its class name, through which later calls such
            // as "twice" are looked up.
            return JavaValue(std::make_shared<HostObject>("cn.test.Probe"));
        });
        probe.Static("join", {K::String, K::Int, K::Bool, K::Float, K::StringArray}, K::String,
                     [](const JavaArgs& a) {
                         // The cast cuts the float, so the arguments "a", 4, true, 2.5 and {x, y}
                         // come out as "a/4/yes/2/x/y".
                         std::string text = a[0].AsString() + "/" + std::to_string(a[1].AsInt()) +
                                            "/" + (a[2].AsBool() ? "yes" : "no") + "/" +
                                            std::to_string(static_cast<int>(a[3].AsFloat()));
                         for (const auto& item : a[4].AsStringArray())
                             text += "/" + item;
                         return JavaValue(text);
                     });
        probe.Static("nothing", {}, K::String, [](const JavaArgs&) { return JavaValue(); });
        // Declared as Int but answers with text, so that the check of host results has something
        // to refuse.
        probe.Static("lies", {}, K::Int, [](const JavaArgs&) { return JavaValue("text"); });
        probe.Instance("twice", {K::Int}, K::Int,
                       [](HostObject&, const JavaArgs& a) { return JavaValue(a[0].AsInt() * 2); });
        probe.Field("VERSION", [] { return JavaValue(3); });
        // Comes last because the class is moved into the table; a member added to the local
        // variable afterwards would not be found.
        AndroidHost::RegisterClass(std::move(probe));
    }
};

TEST_F(AndroidHostTest, CallsConvertArgumentsAndResults) {
    RegisterProbe();
    AndroidJavaClass probe("cn.test.Probe");
    EXPECT_EQ(probe.CallStatic<std::string>("join", "a", 4, true, 2.5f,
                                            std::vector<std::string>{"x", "y"}),
              "a/4/yes/2/x/y");
    EXPECT_EQ(probe.CallStatic<std::string>("nothing"), "") << "a Java null reads as empty";
    EXPECT_EQ(probe.GetStatic<int>("VERSION"), 3);
    AndroidJavaObject instance = probe.CallStatic<AndroidJavaObject>("getInstance");
    EXPECT_EQ(instance.className(), "cn.test.Probe");
    EXPECT_EQ(instance.Call<int>("twice", 21), 42);
}

TEST_F(AndroidHostTest, WrongCallsFailAsOnADevice) {
    RegisterProbe();
    AndroidJavaClass probe("cn.test.Probe");
    struct Case {
        const char* name;
        // Each call is wrapped so that it throws inside the try block of the loop, not while the
        // table is being built.
        std::function<void()> call;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing class", [] { AndroidJavaClass("cn.test.Missing"); },
         "java.lang.ClassNotFoundException: cn.test.Missing"},
        {"missing static", [&] { probe.CallStatic("absent"); },
         "java.lang.NoSuchMethodError: no static method with name='absent'"},
        {"missing field", [&] { probe.GetStatic<int>("ABSENT"); },
         "java.lang.NoSuchFieldError: no static field with name='ABSENT'"},
        {"wrong argument kind",
         [&] {
             // Passes 1 where a String is declared. The expected text is the declared signature in
             // JVM notation, in which I, Z and F stand for int, boolean and float and a bracket
             // marks an array.
             probe.CallStatic<std::string>("join", 1, 2, true, 1.0f, std::vector<std::string>{});
         },
         "signature='(Ljava/lang/String;IZF[Ljava/lang/String;)Ljava/lang/String;'"},
        {"too few arguments", [&] { probe.CallStatic<std::string>("join", "a"); },
         "java.lang.NoSuchMethodError"},
        {"wrong result type asked", [&] { probe.GetStatic<std::string>("VERSION"); },
         "java.lang.ClassCastException: int cannot be cast to java.lang.String"},
        {"host returns the wrong kind", [&] { probe.CallStatic<int>("lies"); },
         "java.lang.ClassCastException"},
        {"null object", [] { AndroidJavaObject().Call("anything"); },
         "java.lang.NullPointerException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only if the call returned normally. It records a failure without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const AndroidJavaException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(AndroidHostTest, RemovedMethodsFailThroughOldHandlesAndDefaultsComeBack) {
    AndroidJavaObject plugin =
        AndroidJavaClass(DesktopHost::kGamePlugin).CallStatic<AndroidJavaObject>("getInstance");
    EXPECT_FALSE(plugin.Call<std::string>("GetLanguage").empty());
    // The result says whether something was removed, so the repeated call answers false.
    EXPECT_TRUE(AndroidHost::RemoveMethod(DesktopHost::kGamePlugin, "GetLanguage"));
    EXPECT_FALSE(AndroidHost::RemoveMethod(DesktopHost::kGamePlugin, "GetLanguage"));
    // The handle was obtained before the removal, so this shows that methods are looked up at each
    // call and not bound when the object is made.
    EXPECT_THROW(plugin.Call<std::string>("GetLanguage"), AndroidJavaException);
    EXPECT_FALSE(plugin.Call<std::string>("GetOSVersion").empty()) << "others stay";

    EXPECT_TRUE(AndroidHost::RemoveClass(DesktopHost::kGamePlugin));
    EXPECT_FALSE(AndroidHost::HasClass(DesktopHost::kGamePlugin));
    EXPECT_THROW(plugin.Call<std::string>("GetOSVersion"), AndroidJavaException);

    AndroidHost::RestoreDefaults();
    // The same old handle works again after the defaults return, with no new getInstance call.
    EXPECT_FALSE(plugin.Call<std::string>("GetLanguage").empty());
}

TEST_F(AndroidHostTest, EveryHostClassOfThePluginTableIsRegistered) {
    // A host class missing from this list goes unchecked, so a newly added plugin needs an entry
    // here.
    for (const char* name :
         {AndroidHost::kPlayerClass, DesktopHost::kGamePlugin, DesktopHost::kWebViewPlugin,
          DesktopHost::kAHPlugin, DesktopHost::kGoogleInstallPlugin, DesktopHost::kFirebasePlugin,
          DesktopHost::kThinkingDataPlugin, DesktopHost::kUmengPlugin, DesktopHost::kApplication,
          DesktopHost::kSettingsSecure, DesktopHost::kContext}) {
        EXPECT_TRUE(AndroidHost::HasClass(name)) << name;
    }
}

class Listener : public AndroidJavaProxy {
  public:
    Listener() : AndroidJavaProxy("cn.test.Listener") {
        // The handler captures this, so it may run only while the listener is alive; the test
        // holds the listener in a shared pointer.
        RegisterMethod("onValue", [this](const JavaArgs& args) {
            received = args.at(0).AsInt();
            return JavaValue(received + 1);
        });
    }
    int received = 0;
};

TEST_F(AndroidHostTest, ProxiesAnswerByMethodNameAndRefuseOthers) {
    auto listener = std::make_shared<Listener>();
    // The call runs straight through and brings back the handler's answer, 4 + 1, without waiting
    // for a frame.
    EXPECT_EQ(AndroidHost::InvokeProxy(listener, "onValue", {JavaValue(4)}).AsInt(), 5);
    EXPECT_EQ(listener->received, 4);
    EXPECT_TRUE(listener->Implements("onValue"));
    // An unregistered method and a null listener both raise an exception, so neither is silently
    // ignored.
    EXPECT_THROW(AndroidHost::InvokeProxy(listener, "onOther", {}), AndroidJavaException);
    EXPECT_THROW(AndroidHost::InvokeProxy(nullptr, "onValue", {}), AndroidJavaException);
}

class MessageTarget : public engine::MonoBehaviour, public HostMessageReceiver {
  public:
    MessageTarget() {
        // Messages are found by this registered name, and the object by its name in the scene, so
        // both must match what the sender uses.
        RegisterMessage("AndroidCallBack",
                        [this](const std::string& text) { texts.push_back(text); });
    }
    std::vector<std::string> texts;
};

TEST_F(AndroidHostTest, HostMessagesReachTheNamedObjectOnTheMainThreadLater) {
    // Created before anything is sent, because the messages are delivered by way of the
    // dispatcher's queue.
    Thread::MainThreadDispatcher::Instance();
    auto* target = engine::GameObject::Create("GoogleInstallPlugin")->AddComponent<MessageTarget>();
    AndroidHost::UnitySendMessage("GoogleInstallPlugin", "AndroidCallBack", "first");
    EXPECT_TRUE(target->texts.empty()) << "delivered on a later frame, not inside the call";
    Frames(1);
    EXPECT_EQ(target->texts, std::vector<std::string>{"first"});

    // Neither call throws: an unknown message and an unknown object each end as a warning once the
    // frame delivers them, and the target keeps its single text.
    AndroidHost::UnitySendMessage("GoogleInstallPlugin", "Unknown", "x");
    AndroidHost::UnitySendMessage("NoSuchObject", "AndroidCallBack", "x");
    Frames(1);
    EXPECT_EQ(target->texts.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "UnitySendMessage: GoogleInstallPlugin has no receiver for Unknown"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "UnitySendMessage: object NoSuchObject not found"));

    target->gameObject()->SetActive(false);  // inactive objects are not found, as on a device
    // Delivers directly, without the queue, so the missing target shows at once in the result.
    EXPECT_FALSE(AndroidHost::DeliverMessage("GoogleInstallPlugin", "AndroidCallBack", "y"));
}

}  // namespace
}  // namespace KozuGames::android
