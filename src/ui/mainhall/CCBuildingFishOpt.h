#pragma once

#include <optional>

#include "ui/common/UIer.h"

/// The protagonist's desk menu: its upgrade (or speed-up, or free finish), soldiers, protection and food. The
/// buttons fly out of the desk; a click parameter names the button that the finger points at.
class CCBuildingFishOpt : public UIer {
public:
    static constexpr double kFingerDelay = 0.6;

    CCBuildingFishOpt(BaseCom* ctrler, std::optional<int> clickParam);

    void destroy(Task closed = {}) override;
    int getBtnIndex() const { return btnIndex_; }
    bool isShowFigure() const { return showFigure_; }
    const std::string& getBtnPath() const { return btnPath_; }

protected:
    void updateFunc(double dt) override;

private:
    void flyOut();
    void showFinger();
    void updateUpgradeBtn();
    void onUpgrade();

    bool showFigure_ = false;
    int btnIndex_ = 2;
    std::string btnPath_;
};
