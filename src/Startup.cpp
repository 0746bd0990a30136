/*
 * Runs start-up as a fixed table of steps, some with an undo, and counts how many have begun.
 * `prepare` walks the table forward from that count and `undoSteps` walks it back. A hot reload
 * combines the two: it goes back to the first step, sets the reload flag and launches again.
 * `shutDown` goes back to zero.
 */
#include "Startup.h"

#include "ErrorReporter.h"
#include "Game.h"
#include "config/ConfigCom.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/ChannelInfo.h"
#include "data/Installation.h"
#include "engine/art/ArtSource.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "lib/NetCom.h"
#include "ui/common/layouts.h"
#include "util/debug_util.h"
#include "util/operator_api.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"

namespace {

/// How far start-up has come.
struct Progress : Owner {
    // Also the index in `kSteps` of the next step to run.
    size_t stepsDone = 0;
    std::optional<ErrorReporter> errorReporter;
    bool reloadPending = false;
};

Progress& progress() {
    return service<Progress>();
}

void prepareProcess() {
    // Must come first: the display stats below and `DUP_PASS` in `setSwitches` read this level
    // back.
    setDebugLevel(settings().debugLevel);
    director().setDesignSize({double(settings().designWidth), double(settings().designHeight)});
    director().setDisplayStats(debugLevel() >= 1);
    installation().prepareFolders();
    installArt();
    installExtensionData();
    progress().errorReporter.emplace();
}

// Not among the steps a reload keeps, because `reloadNow` resets the switches and they have to be
// set again. An empty `apiHosts` makes `at(0)` throw, which fails the step.
void setSwitches() {
    Settings& current = settings();
    current.RELEASE_VERSION = platform().isMobile();
    current.SHOW_ERROR_IN_SCRN = platform().isDesktop();
    current.DebugCfg.DUP_PASS = debugLevel() >= 1;
    notice_url_tab() = {current.apiHosts.at(0) + "/api/board.php", std::nullopt};
}

void loadTables() {
    installation().gReloadFlag ? ConfigCom::InitAll() : ConfigCom::PreInit();
}

void createGame() {
    Game.init();
    // The entry screen does this at the first start, and it is not shown again.
    if (installation().gReloadFlag) Game.initGameModule();
}

struct Step {
    const char* name;
    void (*run)();
    void (*undo)() = nullptr;
};

// The order is the contract: steps run from the top and are undone from the bottom, so `Game` is
// destroyed before the network layer it was created after.
constexpr Step kSteps[] = {
    {"Process", prepareProcess, [] { progress().errorReporter.reset(); }},
    {"Version", [] { installation().readVersion(); }},
    {"Strings", startup::loadStrings},
    {"Switches", setSwitches},
    {"Platform", platform_util::load},
    {"Sdk", sdk_util::load},
    {"ConfigCom", loadTables},
    {"Net", [] { netCom().startSchedule(); }, [] { netCom().destroy(); }},
    {"Game", createGame, [] { Game.destroy(); }},
};
// With all 9 steps done, a reload undoes 9 down to 2 and leaves "Process", so the error reporter
// lives on and `prepare` resumes at "Version".
constexpr size_t kStepsKeptByReload = 1;

void undoSteps(size_t kept) {
    while (progress().stepsDone > kept) {
        if (const Step& step = kSteps[--progress().stepsDone]; step.undo) step.undo();
    }
}

void reloadNow() {
    // Cleared before the work starts, so that a request made during the rebuild can schedule
    // another.
    progress().reloadPending = false;
    undoSteps(kStepsKeptByReload);
    // Has to be set before `launch`: it makes `loadTables` load everything, `createGame` set up
    // the modules and `gameStart` skip the logo.
    installation().gReloadFlag = true;
    Game.cacheAllClear();
    layoutLoader().clearCache();
    settings().resetSwitches();
    // Half a game cannot go on.
    if (!trap(startup::launch)) director().end();
}

}  // namespace

void startup::loadStrings() {
    if (!stringCfgCom.reload()) printError(">>>Init Module `data.LanguageConfig` Failure!!!<<<");
}

void startup::prepare() {
    while (progress().stepsDone < std::size(kSteps)) {
        // Counted first, so that a step that fails halfway is undone too.
        const Step& step = kSteps[progress().stepsDone++];
        execPerformance(step.name, step.run);
        printMemoryUsage(formatText("After %s", step.name));
    }
}

void startup::launch() {
    prepare();
    platform_util::pushGamePoint("GameStart");
    Game.gameStart();
    printMemoryUsage("End Game Start");
}

void startup::hotReload() {
    // The rebuild destroys `Game`, so it waits for the frame's end and does not run beneath its
    // caller. The exchange returns the old flag, so repeated requests schedule one reload.
    if (!std::exchange(progress().reloadPending, true)) director().atFrameEnd({&progress(), [] { reloadNow(); }});
}

void startup::shutDown() {
    undoSteps(0);
}
