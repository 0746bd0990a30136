#include "ui/dupEdite/CCDupEditeTabUI.h"

#include "engine/core/Findings.h"

CCDupEditeTabUI::CCDupEditeTabUI() {
    notYetBuilt("CCDupEditeTabUI::CCDupEditeTabUI");
}
