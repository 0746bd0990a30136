#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

/// The show of an award chest opening after the server has granted its contents: the chest bursts open and shows the
/// granted items, one a tap.
class CCSlgAwardBoxOpenAnim : public UIer {
public:
    static void open(int chestTid, const AttrList& gains);
    CCSlgAwardBoxOpenAnim(int chestTid, AttrList gains);

    int getShown() const { return shown_; }
    bool takesTaps() const { return accepting_; }

private:
    void onTap();
    void ignoreTaps(double seconds);

    int tid_ = 0;
    int quality_ = 0;
    AttrList gains_;
    int shown_ = 0;
    bool accepting_ = false;
    double restY_ = 0;
};
