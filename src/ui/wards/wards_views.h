#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/Actor.h"

/// What the recruit and obtained-attendant views show alike.
namespace wards_views {

/// Name in its quality's colour, race, rarity, skill card and aptitude; with `veiled`, "???" until the template's
/// conditions hold.
void showAttendant(Node& root, const AttendantData& attendant, bool veiled);
/// The idle figure of the attendant's skin in `holder`, its waist at the holder's origin shifted by the template's
/// offset, with its foot shadow; hidden for its first frame.
Actor& buildFigure(Node& holder, const AttendantData& attendant, double scale);
void playVoice(int tid);

}  // namespace wards_views
