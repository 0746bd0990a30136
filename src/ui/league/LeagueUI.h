#pragma once

#include "ui/common/UIer.h"

/// The hub of a player without a guild: found one, answer the invitations, or browse the guild list.
class LeagueUI : public UIer {
public:
    explicit LeagueUI(BaseCom* ctrler);

    void refresh() override;
};
