#pragma once

#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"

/// What the standard dialog says and does. Button 1 cancels and button 2 confirms; one without a callback is hidden.
struct ModalDialogParams {
    /// Hears whether the check box was ticked.
    using Choice = Callback<void(bool ticked)>;

    std::string title = {};
    /// May hold rich-text markup.
    std::string content = {};
    /// A warning line under the content.
    std::string confirm = {};
    std::optional<Color> confirmColor = {};
    /// The buttons' texts and the check box's label, where the layout's own will not do.
    std::string str1 = {};
    std::string str2 = {};
    std::string checkTxt = {};
    /// Every button records a ticked box, not only button 2.
    bool bRecordall = false;
    Choice callback1 = {};
    Choice callback2 = {};
    /// Runs in place of `callback2` when the question has been silenced for the day.
    Task directCallback = {};
    Task destroycallBack = {};
};
