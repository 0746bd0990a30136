#include "ui/slg/SlgBaseCom.h"

GAME_MODULE(SlgBaseCom)

void SlgBaseCom::openContestMainUi(std::optional<int> /*landId*/) {
    notYetBuiltOpener("SlgBaseCom::openContestMainUi");
}
