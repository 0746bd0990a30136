#include "ui/mystery/mysteryLogic/MysteryConditionHandler.h"

#include "engine/core/Findings.h"

MysteryConditionHandler::Check MysteryConditionHandler::getFuncByType(int /*type*/) {
    notYetBuilt("MysteryConditionHandler::getFuncByType");
    return nullptr;
}
