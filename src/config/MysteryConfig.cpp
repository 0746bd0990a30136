#include "config/MysteryConfig.h"

#include <algorithm>

std::vector<int> collectShownMysteryIds() {
    std::vector<const MysteryRow*> shown;
    for (const MysteryRow& row : MysteryConfig) {
        if (row.show != 0) shown.push_back(&row);
    }
    std::ranges::stable_sort(shown, [](const MysteryRow* a, const MysteryRow* b) {
        return a->order != b->order ? a->order < b->order : a->id < b->id;
    });
    std::vector<int> ids;
    for (const MysteryRow* row : shown) ids.push_back(row->id);
    return ids;
}

namespace {
std::string mysteryItemPicture(const std::string& name) {
    return formatText("uires/mystery/mystery_item/%s.png", name);
}
}  // namespace

std::string mysteryItemIcon(int id) {
    const MysteryItemRow* row = MysteryItemConfig.find(id);
    return row ? mysteryItemPicture(row->icon) : std::string();
}

std::string mysteryItemIcon2(int id) {
    const MysteryItemRow* row = MysteryItemConfig.find(id);
    return row ? mysteryItemPicture(row->icon2) : std::string();
}
