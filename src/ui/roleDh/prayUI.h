#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

/// Prayer: burn one of five incenses for cultivation experience, once while the prayer mark is on.
class prayUI : public UIer {
public:
    explicit prayUI(BaseCom* ctrler);
    void refresh() override;

private:
    void onBtnGetClick(const AttrList& costs, int incenseId, const std::string& name);
};
