#include "Bench.h"
#include "config/ConfigCom.h"
#include "engine/core/Services.h"

BENCH(Tables) {
    const double seconds = secondsPerCall([] {
        ConfigCom::dropAll();
        ConfigCom::InitAll();
        shutDownServices();
    });
    reportFigure("loading all tables", seconds * 1000, 100, "ms");
}
