#pragma once

#include "ui/common/UIer.h"

/// A web page, on phones.
class WebViewUI : public UIer {
public:
    explicit WebViewUI(const std::string& address);

    /// Where there are no web views it only toasts.
    UIer& addToScene(std::optional<int> zOrder = {}, std::optional<bool> repeat = {}) override;

protected:
    int defaultZOrder() const override { return UIZorder::Dialog; }
};
