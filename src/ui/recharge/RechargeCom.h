#pragma once

#include "lib/BaseCom.h"

/// Purchases, VIP levels and cards.
class RechargeCom : public BaseCom {
public:
    void preload() override;
    void showRcgTips(const std::string& text = {}, const std::string& description = {});
};
