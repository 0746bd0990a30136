#pragma once

#include "ui/common/UIer.h"

/// The five donation tiers, each once while the server's donate flag allows it; rebuilt whole on every change.
class LeagueDonateUI : public UIer {
public:
    explicit LeagueDonateUI(BaseCom* ctrler);

    void initView();
};

/// The five guild skills with their costs, capped by the guild's level, and what the player holds to pay them.
class LeagueSkillUI : public UIer {
public:
    explicit LeagueSkillUI(BaseCom* ctrler);

    void initView();

private:
    void initResources();
};
