#pragma once

#include "ui/common/UIer.h"
#include "ui/talisman/TalismanCom.h"

/// What a decomposition or a reset gives, and the button that does it.
class TalismanDecomposeTipsUI : public UIer {
public:
    explicit TalismanDecomposeTipsUI(const TalismanDecomposeTipsParams& params);

private:
    void initAward();

    TalismanDecomposeTipsParams params_;
};
