#pragma once

#include "ui/common/UIer.h"
#include "ui/talisman/TalismanData.h"

/// What each master level of a soul type gives, and which of them the talisman has reached.
class CCTalismanSoulMasterTipsUI : public UIer {
public:
    CCTalismanSoulMasterTipsUI(const TalismanData& talisman, int type);
};
