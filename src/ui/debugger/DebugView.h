#pragma once

#include <functional>

#include "ui/common/UIer.h"

/// One diagnostic of the debug panel: its button's title and what a tap does.
struct DebugEntry {
    std::string title;
    std::function<void()> run;
};

/// The developers' tool board over everything: a grid of diagnostics, five a row, and a text box whose commands
/// (`DebugCommands`) run at a tap on "btnExe".
class DebugView : public UIer {
public:
    explicit DebugView(BaseCom* ctrler);

    static const std::vector<DebugEntry>& entries();

    UIer& addToScene(std::optional<int> zOrder = {}, std::optional<bool> repeat = {}) override;

private:
    void buildGrid();
    void onBtnClicked(Widget& button);
    void execute();
};
