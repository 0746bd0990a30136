#include "ui/common/ComTipUI.h"

#include "Game.h"
#include "engine/core/Findings.h"

ComTipUI::ComTipUI(const ComTipParams& params) : params_(params) {
    notYetBuilt("ComTipUI::ComTipUI");
}

void ComTipUI::onBtn1Clicked() {
    params_.fCallBack1();
    destroy();
}

void ComTipUI::onBtn2Clicked() {
    params_.fCallBack2();
    destroy();
}

ComTipUI& showConfirmTip(const ComTipParams& params, int zOrder) {
    notYetBuilt("showConfirmTip");
    const auto box = make<ComTipUI>(params);
    Game.addLayer(box, zOrder);
    return *box;
}
