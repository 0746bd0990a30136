#pragma once

#include "ui/common/UIer.h"

class Text;

/// A tip that unfolds in the middle of the screen; there is one at a time.
class MsgTipUI : public UIer {
public:
    /// Replaces the tip that shows, whose callbacks then never run.
    static void showMsg(const std::string& text, std::optional<double> stayTime = {}, Task closing = {},
                        Task closed = {});

    MsgTipUI(const std::string& text, double stayTime, Task closing, Task closed);
};

/// Writes the text on the panel "panContent" of the tips' layout, which grows with it.
void fillTipPanel(Node& panel, const std::string& text);
