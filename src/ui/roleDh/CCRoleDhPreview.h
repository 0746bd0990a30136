#pragma once

#include "ui/common/UIer.h"
#include "ui/roleDh/RoleDhCom.h"
#include "util/component/ScrollViewListControlorV.h"

/// The rank ladder: the ranks reached, the seven ahead with what they bring, and blanks beyond.
class CCRoleDhPreview : public UIer {
public:
    explicit CCRoleDhPreview(BaseCom* ctrler);

private:
    void fillCell(Node& cell, const DhPreviewEntry& entry, int index);
    void updateDhFuncList(Node& list, int rankId);
    void panelRollIn();

    ScrollViewListControlorV<DhPreviewEntry> ladder_;
};
