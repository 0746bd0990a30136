#pragma once

#include "ui/common/UIer.h"
#include "ui/talisman/TalismanData.h"

/// Sums up what a talisman's star, its soul cells and its soul masters give.
class CCTalismanStarTipsUI : public UIer {
public:
    explicit CCTalismanStarTipsUI(const TalismanData& talisman);

private:
    struct Entry {
        std::string name, value;
    };
    void addSection(const std::string& title, const std::vector<Entry>& entries);

    std::vector<Node*> items_;
};
