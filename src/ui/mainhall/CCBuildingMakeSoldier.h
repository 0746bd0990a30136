#pragma once

#include "ui/common/UIer.h"

class NumberPicker;

/// Makes soldiers for the world map's troops: how many, what they cost, and a row of figures that grows with the
/// number.
class CCBuildingMakeSoldier : public UIer {
public:
    explicit CCBuildingMakeSoldier(BaseCom* ctrler);
    void destroy(Task closed = {}) override;

    /// The figures shown for a number: 0, 4, 8 or 12.
    static int figuresFor(int64_t count);
    int64_t getSelected() const { return selected_; }
    NumberPicker& picker() const { return *picker_; }

private:
    void onNumber(int64_t count);
    void showFigures(int count);
    void showCosts();
    void make();

    int level_ = 0;
    int64_t selected_ = 0;
    int figures_ = -1;
    NumberPicker* picker_ = nullptr;
};
