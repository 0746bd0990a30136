#include "ui/common/ErrorView.h"

#include "engine/core/Findings.h"

ErrorView::ErrorView(BaseCom* ctrler, const std::string& /*text*/) : UIer(ctrler) {
    notYetBuilt("ErrorView::ErrorView");
}
