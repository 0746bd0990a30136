/*
 * Defines a constructor that passes its own name to `notYetBuilt`.
 */
#include "ui/common/LoadUnzipFile.h"

#include "engine/core/Findings.h"

LoadUnzipFile::LoadUnzipFile(BaseCom* ctrler) : UIer(ctrler) {
    notYetBuilt("LoadUnzipFile::LoadUnzipFile");
}
