#pragma once

#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIer.h"

/// The standard dialog, with up to four buttons. `GameCom::showModalDialog` is the usual way to open one.
class ModalDialog : public UIer {
public:
    using Choice = ModalDialogParams::Choice;

    struct Options {
        /// A stray touch leaves the dialog open while it shows a button.
        bool bValid = false;
        /// Every button records a ticked box, not only button 2.
        bool bRecordall = false;
    };
    struct Content {
        std::string title = {};
        std::string content = {};
        std::string confirm = {};
        std::optional<Color> confirmColor = {};
        /// A button without a callback is hidden.
        Choice callback1 = {}, callback2 = {}, callback3 = {}, callback4 = {};
        bool bShowSelect = false;
        std::string checkTxt = {};
        /// Shows the close button, which does no more than call this.
        Callback<void(ModalDialog&)> onClose = {};
        /// Spreads the visible buttons evenly.
        bool isAlign = false;
        Task destroycallBack = {};
    };

    static constexpr std::string_view kStandardLayout = "ui/common/confirmBox";

    /// A ticked check box is stored under the record key.
    ModalDialog(std::string_view layout, Options options, std::string recordKey = {});
    ModalDialog& init(const Content& content);

    // Buttons count from 1. Each of these does nothing where the layout lacks the widget.
    void setButtonText(int index, std::string_view text);
    void setButtonVisible(int index, bool visible);
    void addButtonEvent(int index, Choice callback);
    void setTitleText(std::string_view text);
    void setContentText(std::string_view text);
    void setConfirmText(std::string_view text, std::optional<Color> color = {});
    bool isHideAllButton() const { return visibleButtons().empty(); }

    void destroy(Task closed = {}) override;

protected:
    int defaultZOrder() const override { return UIZorder::Dialog; }
    void onTouchEnded(const Touch& touch) override;

private:
    Node* findButton(int index) const;
    std::vector<Node*> visibleButtons() const;
    void handleTips(bool shown, const std::string& label);
    void spreadButtons();
    void choose(int index, Choice callback);

    Options options_;
    std::string recordKey_;
    Task destroyCallback_;
};
