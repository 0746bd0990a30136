#include "ui/common/OpenBoxView.h"

#include "engine/core/Findings.h"

OpenBoxView::OpenBoxView(BaseCom* ctrler, const OpenBoxParams& /*params*/) : UIer(ctrler) {
    notYetBuilt("OpenBoxView::OpenBoxView");
}
