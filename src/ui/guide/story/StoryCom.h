#pragma once

#include "lib/BaseCom.h"

/// Plays stories and remembers which are finished.
class StoryCom : public BaseCom {
public:
    bool isCompleted(int storyId) const;
};
