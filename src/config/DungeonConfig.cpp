/*
 * Builds the picture paths of sections and chapters and answers small questions from the dungeon
 * tables, giving a fallback rather than throwing when a row is missing.
 */
#include "config/DungeonConfig.h"

#include "engine/core/Format.h"
#include "engine/core/Saturating.h"
#include "types/BattleType.h"

namespace {

std::string mapPicture(int picture) {
    return picture == 0 ? std::string() : formatText("battle/map/%s.png", picture);
}

}  // namespace

std::string DungeonRow::bgPath() const {
    if (map_res.empty()) return {};
    const Value& name = map_res.front();
    // Only a text name can be empty and so give no path; a number is formatted as it is.
    if (name.isText()) return name.text().empty() ? std::string() : formatText("battle/bg/%s.png", name.text());
    return formatText("battle/bg/%s.png", name);
}

bool DungeonRow::isElite() const {
    return type == toInt(EBatDungeonType::ELITE);
}

std::string DungeonChapRow::mapPath() const {
    return mapPicture(map);
}

std::string DungeonChapRow::bg1Path() const {
    return mapPicture(bg1);
}

std::string DungeonChapRow::bg2Path() const {
    return mapPicture(bg2);
}

std::string DungeonChapRow::layoutName() const {
    return "ui/dungeon/" + (map_name.empty() ? std::string("CCDupMap6Ex") : map_name);
}

int findDupIdxInChap(int sectionId) {
    const DungeonRow* section = DungeonConfig.find(sectionId);
    if (!section) return 1;
    const DungeonChapRow* chapter = DungeonChapConfig.find(section->chapter);
    if (!chapter || chapter->dup_id_range.empty()) return 1;
    // Counts by id, so a chapter's ids must be consecutive: with a first id of 101, section 105 is
    // the 5th.
    return sectionId - chapter->firstId() + 1;
}

const DupFastBattleRow* quickFightCost(int nth) {
    const auto& ids = DupFastBattleConfig.getIds();
    // `std::clamp` needs an upper bound of at least 1, so an empty table leaves first.
    if (ids.empty()) return nullptr;
    // Takes the ids to run from 1 without gaps: with 5 rows, the 9th fight asks for id 5.
    return DupFastBattleConfig.find(std::clamp(nth, 1, static_cast<int>(ids.size())));
}

int quickFightsLeft(int allowance, int fought) {
    return saturatingSub(allowance, fought);
}

const DupFastBattleRow* nextQuickFightCost(int fought) {
    return quickFightCost(saturatingAdd(fought, 1));
}

bool usesSoldiers(int sectionType) {
    const DupTypeRow* row = DupTypeConfig.find(sectionType);
    return row && row->lost_soldier != 0;
}

const AttrList& dropShowList(int id) {
    // `find` keeps a missing id out of the log; a missing row 0 is logged and yields a blank row's
    // list.
    if (const DropShowRow* row = DropShowConfig.find(id)) return row->showlist;
    return DropShowConfig.get(0).showlist;
}
