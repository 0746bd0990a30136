#pragma once

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

/// Base of every test that uses engine services: a simulated clock, a captured log, and a clean process afterwards.
/// An error that reaches the error trap fails the test unless the test takes it.
class EngineTest : public testing::Test, public Owner {
public:
    static constexpr double kFrame = 1.0 / 60;
    /// Wednesday 2025-03-12, 12:00 in UTC+8, which is also the simulated device's zone.
    static constexpr int64_t kStartTime = 1741752000;

protected:
    EngineTest();
    ~EngineTest() override;

    /// A running scene, made on first use.
    Scene& stage();
    /// Moves the clock and steps one frame.
    virtual void step(double dt = kFrame);
    /// Steps whole frames until that much time has passed.
    void wait(double seconds);

    /// The messages of the errors trapped so far, which then no longer fail the test.
    std::vector<std::string> takeErrors();
    bool logged(std::string_view fragment) const;

    std::vector<std::string> log;

private:
    std::vector<std::string> errors_;
    LogSink previousSink_;
    ErrorHandler previousHandler_;
};
