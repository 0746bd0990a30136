#include "support/GameTest.h"

#include "Startup.h"
#include "config/Settings.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"

GameTest::GameTest() {
    boot();
}

GameTest::~GameTest() {
    startup::shutDown();
}

void GameTest::boot() {
    // No test may reach the server of a game that is being played on this machine.
    constexpr const char* kNowhere = "http://127.0.0.1:1";
    Settings& current = settings();
    current.apiHosts.assign(current.apiHosts.size(), kNowhere);
    current.pointsHost = current.trackingHost = kNowhere;
    // Nor may one ask the machine's resolver: a bare system may not know "localhost".
    current.probeHost = "127.0.0.1";

    startup::prepare();
    Game.initGameModule();
    Game.setNowScenceObj(stage());
    Game.setScenceIdx(SCENCE_ID::PLATEFORM);
}

void GameTest::restart() {
    // The same device: its clock, and its screen.
    const DeviceClock clock = service<DeviceClock>();
    const Size frame = director().getFrameSize();
    startup::shutDown();
    shutDownServices();
    service<DeviceClock>() = clock;
    director().setFrameSize(frame);
    boot();
}

std::vector<std::string> GameTest::toasts() const {
    constexpr std::string_view kTag = "[TIP] ";
    std::vector<std::string> texts;
    for (const std::string& line : log) {
        if (line.starts_with(kTag)) texts.push_back(line.substr(kTag.size()));
    }
    return texts;
}
