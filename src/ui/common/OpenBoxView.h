#pragma once

#include "ui/common/SharedViewParams.h"
#include "ui/common/UIer.h"

/// Lists what a reward box holds.
class OpenBoxView : public UIer {
public:
    OpenBoxView(BaseCom* ctrler, const OpenBoxParams& params);
};
