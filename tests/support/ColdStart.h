#pragma once

#include "support/OnlineTest.h"

/// A test that starts the game as `main` does, from the logo. Nothing runs until `launch`, so that the test can first
/// prepare the server, the settings or a simulated phone; `restart` launches again.
class ColdStart : public OnlineTest {
protected:
    explicit ColdStart(const ServerRules& extra = {});

    void launch();
    /// Launches, and waits through the logo and the entry screen.
    void launchToLoginScreen();
    /// From the login screen's account input to the main scene, by taps.
    void logInAs(const std::string& account = server::World::kDemoAccount);

    void boot() override;
};
