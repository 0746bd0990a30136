#pragma once

#include "ui/common/UIer.h"

/// Shows a trapped error in builds for developers and testers.
class ErrorView : public UIer {
public:
    ErrorView(BaseCom* ctrler, const std::string& text);

protected:
    int defaultZOrder() const override { return UIZorder::TipsHeight; }
};
