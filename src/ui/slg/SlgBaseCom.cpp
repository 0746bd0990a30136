#include "ui/slg/SlgBaseCom.h"

GAME_MODULE(SlgBaseCom)

void SlgBaseCom::openContestMainUi(std::optional<int> /*landId*/) {
    notYetBuiltOpener("SlgBaseCom::openContestMainUi");
}

void SlgBaseCom::openSpyReportUI(int64_t /*reportId*/, std::optional<int64_t> /*mailId*/) {
    notYetBuiltOpener("SlgBaseCom::openSpyReportUI");
}

void SlgBaseCom::opeSlgWarReportUI(int64_t /*reportId*/, std::optional<int64_t> /*mailId*/, bool /*shared*/) {
    notYetBuiltOpener("SlgBaseCom::opeSlgWarReportUI");
}
