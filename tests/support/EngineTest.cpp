#include "support/EngineTest.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "support/Tour.h"

namespace {

/// Stands in for the user's data folder, also after a test has restarted the services.
std::filesystem::path dataFolder() {
    const std::filesystem::path memory = "/dev/shm";
    return (access(memory.c_str(), W_OK) == 0 ? memory : std::filesystem::temp_directory_path()) /
           ("cloudroad-test-" + std::to_string(getpid()));
}

}  // namespace

EngineTest::EngineTest() {
    std::filesystem::remove_all(dataFolder());
    setenv("XDG_DATA_HOME", dataFolder().c_str(), 1);
    previousSink_ = setLogSink([this](LogChannel, const std::string& line) { log.push_back(line); });
    previousHandler_ =
        setErrorHandler([this](const std::string& message, const std::string&) { errors_.push_back(message); });
    service<DeviceClock>().simulate(kStartTime, 8 * 3600);
    if (tourShape().width > 0) director().setFrameSize(tourShape());
}

EngineTest::~EngineTest() {
    constexpr size_t kLinesShown = 25;
    lifeToken()->retired = true;
    director().clearScenes();
    shutDownServices();
    std::filesystem::remove_all(dataFolder());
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

/// The runtime guesses the bounds of a dynamic TLS block from the 16 bytes before it whenever the block starts 16 bytes
/// into a page, and there it reads the allocator's own chunk header; the leak checker then scans a range that is not
/// mapped and dies at exit, after every test has passed. The blocks come from malloc, and the thread's vector of them
/// is scanned like any other memory, so the checker still reaches everything they point to without that guess.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

/// The software GL driver never frees the shaders that it has compiled.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\n";
}
