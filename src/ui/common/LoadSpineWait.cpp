/*
 * Defines a constructor that passes its own name to `notYetBuilt`.
 */
#include "ui/common/LoadSpineWait.h"

#include "engine/core/Findings.h"

LoadSpineWait::LoadSpineWait(BaseCom* ctrler) : UIer(ctrler) {
    notYetBuilt("LoadSpineWait::LoadSpineWait");
}
