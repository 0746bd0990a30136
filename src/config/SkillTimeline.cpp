/*
 * Counts the hits of all presentation files into one derived table, then answers by skill: the
 * skill's row gives the file name, and the side struck picks one of the two counts.
 */
#include "config/SkillTimeline.h"

#include "config/SkillConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "protocol/record_text.h"

namespace {

constexpr std::string_view kHurtAction = "hurt";

/// By presentation file name.
std::map<std::string, SkillHits> countAllTimelines() {
    std::map<std::string, SkillHits> counts;
    for (const std::string& path : files().listFiles(kSkillTimelineFolder, "", false)) {
        const std::optional<std::string> text = files().read(path);
        // A file that can't be read becomes a nil value and is reported below like a malformed
        // one.
        const Value skill = text ? common_util::unserialize(*text) : Value{};
        if (!skill.isMap()) {
            printLog("BATTLE", "unreadable skill presentation %s", path);
            continue;
        }
        // The key is the path without its folder, so "battle/skillCfg/1203" is stored as "1203",
        // the text `skillHitsOf` builds from `skill_show`.
        counts[path.substr(kSkillTimelineFolder.size())] = {countTimelineHurts(skill["self_timelines"]),
                                                            countTimelineHurts(skill["enemy_timelines"])};
    }
    return counts;
}

const Derived<std::map<std::string, SkillHits>> SkillHitsByFile{countAllTimelines};

}  // namespace

std::string skillTimelinePath(int skillId) {
    const SkillRow* row = SkillConfig.find(skillId);
    return row ? std::string(kSkillTimelineFolder) + std::to_string(row->skill_show) : std::string();
}

int countTimelineHurts(const Value& actions) {
    if (!actions.isList()) return 0;
    int hurts = 0;
    for (const Value& action : actions.items()) hurts += action["ED_tl_act"].text() == kHurtAction ? 1 : 0;
    return hurts;
}

// The default of 1 applies only without a row or a table entry; a readable file with no "hurt"
// action gives 0.
SkillHits skillHitsOf(int skillId) {
    const SkillRow* row = SkillConfig.find(skillId);
    const SkillHits* hits = row ? SkillHitsByFile.find(std::to_string(row->skill_show)) : nullptr;
    return hits ? *hits : SkillHits{};
}

int attackHitCount(int skillId, int targetSide) {
    const SkillHits hits = skillHitsOf(skillId);
    return targetSide == 1 ? hits.enemy : hits.self;
}
