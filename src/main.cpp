#include <cstdlib>

#include "Startup.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"

int main() {
    std::optional<Application> application;
    const bool ran = trap([&] {
        application.emplace("云路");
        service<Random>().seed(uint64_t(service<DeviceClock>().now() * 1000));
        startup::launch();
        // Looking for a sound device can take a tenth of a second, and the logo, which is silent, shows first.
        application->runFrame();
        audio().openDevice();
        application->run();
    });
    startup::shutDown();
    shutDownServices();
    return ran ? EXIT_SUCCESS : EXIT_FAILURE;
}
