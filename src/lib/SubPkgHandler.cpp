#include "lib/SubPkgHandler.h"

GAME_MODULE(SubPkgHandler)

void SubPkgHandler::JustDoRepeatCreateOrDown(int /*passes*/) {
    notYetBuilt("SubPkgHandler::JustDoRepeatCreateOrDown");
}

void SubPkgHandler::repeatCreateOrDown(Node& /*host*/, int /*passes*/, double /*interval*/) {
    notYetBuilt("SubPkgHandler::repeatCreateOrDown");
}
