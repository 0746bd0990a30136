#pragma once

#include "lib/BaseCom.h"

/// Opens the debug panel, and owns the developers' server commands, whose replies outlive the console that sent them.
class DebugCom : public BaseCom {
public:
    /// Above every other layer.
    static constexpr int kPanelZOrder = 1000000;

    /// Each call adds another panel.
    void openDebugView();
};
