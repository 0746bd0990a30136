#pragma once

#include "ui/common/UIer.h"

class ListView;

/// The stack of floating tips; each leaves at its own time, and those after it close up.
class TipsView : public UIer {
public:
    explicit TipsView(BaseCom* ctrler);

    /// The text may hold angle-bracket markup. `done` runs once the tip has faded.
    void showMsg(const std::string& text, Task done = {}, std::optional<double> stayTime = {});
    int getMsgNums() const;
    /// Closes the view when no tip is left.
    void tryClose();
    /// Moves the stack towards a place where it crosses no banner, title or guide board and, with the room its tips
    /// rise into, hides nothing the views show (`ui/common/ToastPlacement.h`), and back to its own once it may. A stack
    /// whose first tip has just come shows at that place at once, rather than over what it then glides off.
    void keepClear(double dt);

protected:
    int defaultZOrder() const override { return UIZorder::ToolGain; }

private:
    Weak<ListView> list_;
    /// Whether the stack's tips have stood where it must stand.
    bool placed_ = false;
};
