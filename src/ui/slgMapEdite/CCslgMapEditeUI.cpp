#include "ui/slgMapEdite/CCslgMapEditeUI.h"

#include "engine/core/Findings.h"

CCslgMapEditeUI::CCslgMapEditeUI() {
    notYetBuilt("CCslgMapEditeUI::CCslgMapEditeUI");
}
