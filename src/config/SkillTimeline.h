#pragma once

#include "engine/core/Value.h"

// A skill's presentation lies in "battle/skillCfg/<skill_show>": a record of two timelines, `self_timelines` against
// the other side and `enemy_timelines` for the attacker's own side (or for an enemy attacker). Each "hurt" action
// of the timeline that plays takes the next hit of the attack, so the server gives every attack as many hits as its
// timeline has "hurt" actions, and both ends count them here.

/// The folder of the presentation files.
inline constexpr std::string_view kSkillTimelineFolder = "battle/skillCfg/";

/// The "hurt" actions of each timeline of a skill; 1 each for a skill without a readable presentation.
struct SkillHits {
    int self = 1;
    int enemy = 1;
};

/// The presentation's path; empty for a skill without a row.
std::string skillTimelinePath(int skillId);
/// How many "hurt" actions a list of timeline actions holds.
int countTimelineHurts(const Value& actions);
/// Counted once for each presentation file, and again after the content changes.
SkillHits skillHitsOf(int skillId);
/// The hits of an attack by the timeline that plays it, which the side it strikes (1 or 2) chooses: an attack on side a
/// plays `enemy_timelines`, any other `self_timelines`.
int attackHitCount(int skillId, int targetSide);
