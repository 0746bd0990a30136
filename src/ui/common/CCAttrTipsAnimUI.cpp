#include "ui/common/CCAttrTipsAnimUI.h"

#include "engine/core/Findings.h"

CCAttrTipsAnimUI::CCAttrTipsAnimUI() {
    notYetBuilt("CCAttrTipsAnimUI::CCAttrTipsAnimUI");
}

void CCAttrTipsAnimUI::playerAttrTip(const AttrList&) {
    notYetBuilt("CCAttrTipsAnimUI::playerAttrTip");
}
