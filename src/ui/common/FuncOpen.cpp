#include "ui/common/FuncOpen.h"

#include "engine/core/Findings.h"

void showFuncOpen(int /*systemId*/) {
    notYetBuilt("showFuncOpen");
}
