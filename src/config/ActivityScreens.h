#pragma once

#include <vector>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"

/// The functions whose screens offer an activity: the activity hub for the hub's activities, the welfare hub for its
/// own, the seven-day event for its days, the group buy for its kinds, and the function of a HUD entry that opens the
/// activity. A request of the activity is answered once any of them has opened for the player, as the screen that
/// sends it opens only then. None for an activity that its own rule alone offers.
std::vector<int> screensOffering(const ActivityRow& activity);

/// The same for one content: a gift offer that a HUD entry opens stands behind that entry's function, and the lucky
/// wheel behind none, since its entry stands while a wheel runs; any other content behind its activity's screens, and
/// the login days behind the seven-day login's too.
std::vector<int> screensOffering(const ActivityContentRow& content);
