#include "ui/gm/GmInputUI.h"

#include "engine/core/Findings.h"

GmInputUI::GmInputUI() {
    notYetBuilt("GmInputUI::GmInputUI");
}
