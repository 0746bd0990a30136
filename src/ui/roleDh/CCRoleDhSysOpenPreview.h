#pragma once

#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// Every function that the rank ladder opens, the closed ones first.
class CCRoleDhSysOpenPreview : public UIer {
public:
    explicit CCRoleDhSysOpenPreview(BaseCom* ctrler);
    /// The preview rows in the order shown.
    static std::vector<int> sortedRows();

private:
    void fillRow(Node& row, const int& previewId, int index);

    ScrollViewListControlorV<int> rows_;
};
