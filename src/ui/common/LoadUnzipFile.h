#pragma once

#include "ui/common/UIer.h"

/// The spinner that shows while an archive is unpacked.
class LoadUnzipFile : public UIer {
public:
    explicit LoadUnzipFile(BaseCom* ctrler);
};
