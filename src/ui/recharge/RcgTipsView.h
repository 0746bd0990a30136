#pragma once

#include "ui/common/UIer.h"

/// The "go recharge" prompt.
class RcgTipsView : public UIer {
public:
    /// An empty text keeps the layout's own.
    RcgTipsView(BaseCom* ctrler, const std::string& text1 = {}, const std::string& text2 = {});
    void onConfirm();
};
