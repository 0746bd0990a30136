#pragma once

#include "ui/common/UIer.h"

/// The spinner that shows while a model is downloaded.
class LoadSpineWait : public UIer {
public:
    explicit LoadSpineWait(BaseCom* ctrler);
};
