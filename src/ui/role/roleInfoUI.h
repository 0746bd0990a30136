#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

/// The player's own card: figure, name, guild, rank, power and fight values.
class roleInfoUI : public UIer {
public:
    roleInfoUI();

    void refresh() override;
    void destroy(Task closed = {}) override;

private:
    void buildScene();
    void showIdentity();
    void showValue(Node& row, const AttrTriple& value);
    void updateRed();
};
