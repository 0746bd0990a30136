#include "ui/common/GetGoodsView.h"

#include "engine/core/Findings.h"

GetGoodsView::GetGoodsView(BaseCom* /*ctrler*/, const AttrList& /*goods*/, E_SOURCE /*source*/,
                           const std::string& /*text*/, const std::string& /*secondText*/) {
    notYetBuilt("GetGoodsView::GetGoodsView");
}
