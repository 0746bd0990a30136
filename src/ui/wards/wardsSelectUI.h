#pragma once

#include "config/LingbaoExchangeConfig.h"
#include "ui/common/UIer.h"
#include "ui/tool/ToolData.h"
#include "util/component/ScrollViewListControlorV.h"

/// Lists the materials of one exchange direction; choosing one tells the exchange view.
class wardsSelectUI : public UIer {
public:
    wardsSelectUI(BaseCom* ctrler, LingbaoDirection direction = LingbaoDirection::OTHER);

private:
    void fillRow(Node& row, const ToolData& item);

    const LingbaoDirection direction_;
    ScrollViewListControlorV<ToolData> rows_;
};
