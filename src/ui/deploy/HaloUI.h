#pragma once

#include "ui/common/UIer.h"
#include "ui/deploy/deployParams.h"

/// The steps of one race's resonance, with those the line-up reaches in their own colours.
class HaloUI : public UIer {
public:
    /// Race 0 arrives with count 3 when no race of the line-up reaches three, and 0 when one does.
    HaloUI(BaseCom* ctrler, int race, int count, DeployParamsRef params);

    int ownNum() const { return m_ownNum; }

private:
    int m_race = 0;
    int m_ownNum = 0;
    DeployParamsRef m_params;
};
