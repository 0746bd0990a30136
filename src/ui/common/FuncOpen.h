#pragma once

#include "ui/common/UIer.h"

/// Announces a function that has just opened.
class FuncOpen : public UIer {
public:
    explicit FuncOpen(int systemId);

protected:
    int defaultZOrder() const override { return UIZorder::MsgTips; }
};
