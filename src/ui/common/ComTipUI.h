#pragma once

#include "ui/common/UIer.h"

/// What the box says and does; an empty text stands for the standard one.
struct ComTipParams {
    std::string sTip = {};
    std::string sBtnName1 = {};
    std::string sBtnName2 = {};
    Task fCallBack1 = {};
    Task fCallBack2 = {};
};

/// The small box with a message and one or two buttons.
class ComTipUI : public UIer {
public:
    explicit ComTipUI(const ComTipParams& params);

    void onBtn1Clicked();
    void onBtn2Clicked();

private:
    ComTipParams params_;
};

/// Button 1 confirms; button 2 is hidden unless it has a text or an action.
ComTipUI& showConfirmTip(const ComTipParams& params, int zOrder = UIZorder::MsgTips);
