#pragma once

#include <optional>

#include "engine/core/Geometry.h"
#include "ui/common/UIer.h"

/// The training platform's menu over the home scene: upgrade the platform, or train attendants.
class CCJuLingTaiOpt : public UIer {
public:
    /// `button` 1 marks upgrading, 2 training; nothing marks neither.
    CCJuLingTaiOpt(BaseCom* ctrler, std::optional<int> button, Vec2 worldPos);
    void destroy(Task closed = {}) override;

private:
    void flyOut(Node& button, double after);
    void showUpgradeButton();
    void upgrade();

    std::string shownIcon_;
};
