#pragma once

#include "ui/common/UIer.h"

/// What the box says and does; an empty text stands for the standard one.
struct ComTipParams {
    std::string sTip = {};
    std::string sBtnName1 = {};
    std::string sBtnName2 = {};
    Task fCallBack1 = {};
    Task fCallBack2 = {};
    bool boBtn1NotVisible = false;
    std::optional<bool> boBtn2NotVisible = {};
    std::optional<double> fontSize = {};
    /// A tap beside the box closes it, and runs no action.
    bool blankClose = false;
    /// Seconds after which it closes by itself.
    std::optional<double> delay = {};
    /// For `closeEventFunc`.
    std::optional<int> id = {};
    /// Button 1 is the main action rather than button 2. The main action stands on the right and in gold in
    /// every dialog, so the two buttons then change places and looks.
    bool mainFirst = false;
};

/// The small box with a message and one or two buttons. An action runs before the box closes.
class ComTipUI : public UIer {
public:
    explicit ComTipUI(const ComTipParams& params);

    void onBtn1Clicked();
    void onBtn2Clicked();
    void onCloseClicked() { destroy(); }
    void showDelayClose(double seconds = 3);
    /// A listener that closes the box when the event's data carries its `id`.
    void closeEventFunc(const Event& event);
    /// Tags button 2 for the guide.
    Node& getOkBtnParent();

private:
    void leaveOnly(std::string_view shown, std::string_view hidden);
    void putMainFirst();

    ComTipParams params_;
};

/// Button 1 cancels and button 2 confirms.
ComTipUI& showComTip(const ComTipParams& params, int zOrder = UIZorder::MsgTips);
/// Button 1 confirms; button 2 is hidden unless it has a text or an action.
ComTipUI& showConfirmTip(const ComTipParams& params, int zOrder = UIZorder::MsgTips);
/// A question with both buttons; without a text, whether to quit.
ComTipUI& showConfirmTip(const std::string& question, Task confirmed, int zOrder = UIZorder::MsgTips);
