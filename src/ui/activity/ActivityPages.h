#pragma once

#include "ui/activity/ActivityHonorableGifts.h"
#include "ui/activity/ActivityKillMon.h"
#include "ui/activity/InvestmentActUI.h"
#include "ui/activity/SeriesRcg.h"
#include "ui/common/UIer.h"

/// The pages that the activity hub embeds in its page holder, each for one activity of `view_type` 6, and the
/// series-recharge panel of `view_type` 4. The hub creates them; each builds its own content.
