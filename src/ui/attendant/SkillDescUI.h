#pragma once

#include "ui/attendant/AttendantCom.h"
#include "ui/common/UIer.h"

/// Describes one skill; any tap closes it.
class SkillDescUI : public UIer {
public:
    SkillDescUI(BaseCom* ctrler, int skillId, const SkillDescOptions& options);

protected:
    int defaultZOrder() const override { return UIZorder::GetNewTips; }
};
