#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewGridControlorV.h"

/// Exchanges choose-one items: the player picks one of the item's choices, and how many items to spend.
class ToolExchangeUI : public UIer {
public:
    ToolExchangeUI(BaseCom* ctrler, int tid);

    void refresh() override;

private:
    void fillChoice(Node& cell, const AttrTriple& choice, int position);
    void setCount(int64_t count);
    void confirm();

    const int tid_;
    /// From 1.
    int selected_ = 1;
    int64_t count_ = 1;
    ScrollViewGridControlorV<AttrTriple> choices_;
};
