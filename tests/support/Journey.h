#pragma once

#include "support/Bot.h"
#include "support/OnlineTest.h"

/// A test in which the scripted player plays the real client against the local server. It begins on the main scene,
/// logged in as the mid-game account. See docs/testing.md.
class Journey : public OnlineTest {
protected:
    /// With an empty account nobody is logged in, so that a test can prepare the server and then call `login`.
    explicit Journey(const std::string& account = server::World::kDemoAccount, const ServerRules& extra = {});

    /// Logs in without the login screen, and waits for the main scene.
    void login(const std::string& account = server::World::kDemoAccount);
    /// Logs out, and in again: by default as the same account.
    void relogin(const std::string& account = {});

    /// From the home city, a tap on its cave, the way into the exploration dungeons: once the city shows, the cave is
    /// brought into view and tapped beside its right edge, which no other building covers.
    void tapTheHomeCave();

    /// After `restart`, the same account is logged in again.
    void boot() override;

private:
    std::string account_;
};
