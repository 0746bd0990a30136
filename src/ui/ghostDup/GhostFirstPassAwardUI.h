#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

class GhostDupCom;

/// An entry of the first-pass award list; a filler has floor 0 and no award.
struct GhostFirstPassEntry {
    int id = 0;
    AttrList award;
};

/// The tower floors with a first-pass award, claimable ones first, and the way to the tower's ranking.
class GhostFirstPassAwardUI : public UIer {
public:
    explicit GhostFirstPassAwardUI(GhostDupCom* ctrler);

    /// The entries in the order shown, with fillers up to ten.
    static std::vector<GhostFirstPassEntry> updateDataList();

private:
    void build();
    void fillRow(Node& row, const GhostFirstPassEntry& entry);
};
