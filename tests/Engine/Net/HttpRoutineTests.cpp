/*
 * Checks that a coroutine waiting for an HTTP reply is resumed by the engine's frame loop: it
 * sends through HttpClient::Main, and the test only runs frames and never polls the client itself.
 */
#include <chrono>
#include <thread>

#include "../Core/SceneFixture.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Net/HttpWait.h"
#include "TestServers.h"

namespace engine {
namespace {

// Adds nothing to MonoBehaviour; it is there to be attached to an object and carry the coroutine.
class Host : public MonoBehaviour {};

class HttpRoutineTest : public SceneFixture {};

TEST_F(HttpRoutineTest, RoutineResumesInTheFrameLoopWhenTheReplyArrives) {
    test::LoopbackServer server(std::make_unique<httplib::Server>());
    server.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("world", "text/plain");
    });
    server.Start();

    std::string body;
    int resumedFrame = -1;
    // The URL is taken by value so that the coroutine owns it across the suspension. The two
    // references point at locals of the test, which must outlive the routine.
    auto fetch = [](std::string url, std::string& body, int& frame) -> Routine {
        auto operation = HttpClient::Main().Send(HttpRequest::Get(url));
        co_await WaitForRequest(operation);
        body = operation->text();
        frame = Time::frameCount();
    };
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    host->StartCoroutine(fetch(server.Url("/hello"), body, resumedFrame));
    // The frame number starts at -1, so a value of 0 or more means the routine has resumed. The
    // limit of 500 frames with 2 ms sleeps ends the test if it never does.
    for (int i = 0; i < 500 && resumedFrame < 0; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(body, "world");
    EXPECT_GT(resumedFrame, 0);
}

}  // namespace
}  // namespace engine
