#pragma once

#include "server/Feature.h"
#include "server/Server.h"
#include "server/http/HttpServer.h"
#include "support/GameTest.h"

/// What `Journey` and `ColdStart` share: a local server in this process, with the seeded world and the web API, which
/// has answered everything before each frame.
class OnlineTest : public GameTest {
protected:
    /// A test's own handlers and hooks for the server.
    using ServerRules = std::function<void(server::Feature&)>;

    explicit OnlineTest(const ServerRules& extra);

    /// What signs the operator's word to the server's web API; no client holds it.
    static constexpr const char* kOperatorKey = "Op3rAt0rK9eyQ2wX7vB5nM1cZ8dF4gH6";

    void step(double dt = kFrame) override;

    /// The server's record of the account that the client uses.
    server::Player& me();
    /// Changes the server's state as a request would, and waits for the pushes to arrive.
    void arrange(FunctionRef<void()> change);
    void grant(const AttrList& things);
    /// Grants or charges the difference, so that the player holds exactly this much.
    void setHolding(const AttrTriple& thing);
    /// How much the client shows of an item or another thing; the test fails if the server counts otherwise.
    int64_t holds(int itemId) { return holds(AttrTriple::item(itemId)); }
    int64_t holds(const AttrTriple& thing);
    /// These spoil the next request of the command; `server.mishaps` has more.
    void refuse(int command, int code = ResultCode::Failed) { server.mishaps.refuse(command, code); }
    void delay(int command, double seconds) { server.mishaps.delay(command, seconds); }

    /// Moves both clocks on at a stroke, without losing the connection, and lets both ends notice.
    void passTime(double seconds);
    void passDay() { passTime(server::World::kSecondsPerDay); }

    /// What the web API answers at the address, fetched as a client fetches a voice message; "" when it fails.
    std::string fetchFromWeb(const std::string& url);
    /// Uploads a recording as a client does, under a file name of its choosing, and gives the address that the web
    /// API answers with; "" when it is refused.
    std::string uploadRecording(const std::string& fileName, const std::string& recording);

    /// Points the settings at the server's ports.
    void useLocalServer();
    /// Steps, in long frames, until the main scene is set up.
    void waitForMainScene();

    server::Server server;
};
