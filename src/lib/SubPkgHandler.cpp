#include "lib/SubPkgHandler.h"

GAME_MODULE(SubPkgHandler)

void SubPkgHandler::JustDoRepeatCreateOrDown(int /*passes*/) {
    notYetBuilt("SubPkgHandler::JustDoRepeatCreateOrDown");
}

void SubPkgHandler::repeatCreateOrDown(Node& /*host*/, int /*passes*/, double /*interval*/) {
    notYetBuilt("SubPkgHandler::repeatCreateOrDown");
}

void SubPkgHandler::getSubPkgFile(bool /*start*/) {
    notYetBuilt("SubPkgHandler::getSubPkgFile");
}

bool SubPkgHandler::checkAllSubPkgFinish() const {
    notYetBuilt("SubPkgHandler::checkAllSubPkgFinish");
    return true;
}
