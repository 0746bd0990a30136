#pragma once

#include "ui/common/SpinnerView.h"

/// The spinner that shows while a model is downloaded.
class LoadSpineWait : public SpinnerView {
public:
    explicit LoadSpineWait(BaseCom* ctrler) : SpinnerView(ctrler, "ui/common/wait_load_spine") {}
};
