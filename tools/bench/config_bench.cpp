#include "Bench.h"
#include "config/ConfigCom.h"
#include "engine/core/Services.h"

BENCH(Tables) {
    // Loading allocates much and reads many files, so a busy machine slows it through its caches: the rounds go on
    // until two agree.
    const double seconds = steadyLeasts({[] {
        return secondsPerCall([] {
            ConfigCom::dropAll();
            ConfigCom::InitAll();
            shutDownServices();
        });
    }})[0];
    reportFigure("loading all tables", seconds * 1000, 100, "ms");
}
