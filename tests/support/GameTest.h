#pragma once

#include "Game.h"
#include "support/EngineTest.h"
#include "support/ScriptedPlayer.h"

/// Base of tests that need the game: every module is registered and an empty scene runs as the main one. There is
/// no server and no player.
class GameTest : public EngineTest {
protected:
    /// For a fixture that starts the game in its own way.
    struct NotBooted {};

    GameTest();
    explicit GameTest(NotBooted) {}
    ~GameTest() override;

    /// Ends the game and starts it again, as a new process on the same device would.
    void restart();
    /// The texts given to `Game.tipMsg` so far.
    std::vector<std::string> toasts() const;

    ScriptedPlayer player{{this, [this] { step(); }}, kFrame};

    /// Starts the game; `restart` calls it again.
    virtual void boot();
};
