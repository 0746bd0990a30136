#include "support/EngineTest.h"

#include <iostream>

#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"

EngineTest::EngineTest() {
    previousSink_ = setLogSink([this](LogChannel, const std::string& line) { log.push_back(line); });
    previousHandler_ =
        setErrorHandler([this](const std::string& message, const std::string&) { errors_.push_back(message); });
    service<DeviceClock>().simulate(kStartTime, 8 * 3600);
}

EngineTest::~EngineTest() {
    constexpr size_t kLinesShown = 25;
    lifeToken()->retired = true;
    director().clearScenes();
    shutDownServices();
    setDebugLevel(0);
    setErrorHandler(previousHandler_);
    setLogSink(previousSink_);
    for (const std::string& error : errors_) ADD_FAILURE() << "trapped error: " << error;
    if (!HasFailure()) return;
    for (size_t i = log.size() - std::min(log.size(), kLinesShown); i < log.size(); ++i)
        std::cout << "log: " << log[i] << '\n';
}

Scene& EngineTest::stage() {
    if (!director().getRunningScene()) {
        if (!director().getTopScene()) director().replaceScene(make<Scene>());
        director().step(0);
    }
    return *director().getRunningScene();
}

void EngineTest::step(double dt) {
    service<DeviceClock>().advance(dt);
    director().step(dt);
}

void EngineTest::wait(double seconds) {
    for (auto frames = std::lround(std::ceil(seconds / kFrame - 1e-6)); frames > 0; --frames) step();
}

std::vector<std::string> EngineTest::takeErrors() {
    return std::exchange(errors_, {});
}

bool EngineTest::logged(std::string_view fragment) const {
    return std::ranges::any_of(log, [&](const std::string& line) { return line.find(fragment) != line.npos; });
}
