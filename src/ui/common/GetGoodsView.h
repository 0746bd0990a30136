#pragma once

#include "types/AttrTriple.h"
#include "types/GainSource.h"
#include "ui/common/ComAwardContent.h"

/// The data of `GlobalEvent::GET_GOODS_VIEW_CLOSE`.
struct GetGoodsClosed {
    E_SOURCE source;
};

/// The grid of gained goods that goes into an award frame.
class GetGoodsView : public AwardContent {
public:
    GetGoodsView(const AttrList& goods, E_SOURCE source, const std::string& text, const std::string& secondText);

private:
    void onClose() override;

    E_SOURCE source_;
    bool holdsExperience_;
};
