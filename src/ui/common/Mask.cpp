#include "ui/common/Mask.h"

#include "engine/core/Findings.h"

Mask::Mask() {
    notYetBuilt("Mask::Mask");
}
