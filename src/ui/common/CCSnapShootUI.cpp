#include "ui/common/CCSnapShootUI.h"

#include "engine/core/Findings.h"

CCSnapShootUI::CCSnapShootUI(std::optional<double> /*holdTime*/, Task captured, Task done) {
    notYetBuilt("CCSnapShootUI::CCSnapShootUI");
    captured();
    done();
}
