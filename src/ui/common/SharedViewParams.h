#pragma once

#include "engine/core/Callback.h"
#include "types/AttrTriple.h"

/// How `ComAwardContent` frames its content.
struct AwardFrameParams {
    bool bPosAtCent = false;
    bool closeOnClickAnywhere = false;
    /// Taps are ignored for so long after opening.
    double delayNSecToClose = 0;
    bool hasCloseBtn = false;
    /// The title's named effect; none when empty.
    std::string sAnimaFileName = {};
    std::string sAnimaName = "animation";
    bool bAnimaLoop = false;
    double nAnimaPosY = 0;
    double nContenHight = 660;
    Task fCloseCallBack = {};
};

/// What `OpenBoxView` lists, and its claim button.
struct OpenBoxParams {
    AttrList lst = {};
    bool bEnabled = true;
    bool bBtnVisible = true;
    std::string txtTips = {};
    Task callback = {};
};

/// One tip of the stack.
struct MsgTipParams {
    std::string content = {};
    /// Seconds before it fades; -1 keeps it.
    double dur = 0.6;
    double scale = 1;
    /// Runs when the tip has left.
    Task callback = {};
};

/// One line of `CCAttrTipsAnimUI`.
struct AttrTip {
    E_ROLE_ATTR_TYPE type{};
    int sub_type = 0;
    int64_t val = 0;
    /// Shown in place of the attribute's name and the change.
    std::string sContent = {};
};
