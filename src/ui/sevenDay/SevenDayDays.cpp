/*
 * Draws the day entries from their config rows and the lock state, and finds where a day list
 * should start.
 */
#include "ui/sevenDay/SevenDayDays.h"

#include <algorithm>

#include "Game.h"
#include "config/ActivitySevenConfig.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/sevenDay/SevenDayDB.h"

namespace seven_day {

namespace {

constexpr int kDaysInView = 4;

}  // namespace

void drawDayEntry(Node& entry, int day, int selected, bool red) {
    const ActivitySevenRow* row = ActivitySevenConfig.find(day);
    for (const char* panel : {"panFocus", "panUnFocus"}) {
        entry.at<Text>(formatText("%s/labName", panel)).setString(row ? row->name : "");
        entry.at<ImageView>(formatText("%s/imgIcon", panel)).loadTexture(row ? row->iconPath() : "");
    }
    entry.at("panFocus").setVisible(day == selected);
    entry.at("panUnFocus").setVisible(day != selected);
    entry.at("panLock").setVisible(!Game.sevenDayDB->checkDayOpen(day));
    entry.at("imgRed").setVisible(red);
}

std::optional<int> positionToShow(int selected) {
    // Days are counted within today's set, whose rows of the second week begin at 8.
    const std::vector<int> days = Game.sevenDayDB->getActIds();
    // If the set is days 8 to 14, day 12 is at position 4 and is returned, while day 11 at
    // position 3 already fits in view and gives nothing. A day outside the set gets the list's
    // size as its position, which the second test turns away.
    const int position = int(std::ranges::find(days, selected) - days.begin());
    if (position + 1 <= kDaysInView || position >= int(days.size())) return {};
    return position;
}

}  // namespace seven_day
