#pragma once

#include "ui/common/UIer.h"

/// The console for GM commands.
class GmInputUI : public UIer {
public:
    GmInputUI();
};
