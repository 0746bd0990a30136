#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

// A skill's presentation: the timeline of actions that the battle plays for it, read from
// "battle/skillCfg/<skill_show>" as a data-only record (`skillTimelinePath`, which also counts its hits for the
// fight's record). Frames count at 30 a second of battle time.

/// Frames a second of a timeline.
inline constexpr double kSkillFps = 30;

/// A value and the frames over which it is reached.
struct SkillTween {
    double value = 0;
    double frames = 0;
    double seconds() const { return frames / kSkillFps; }
};

/// One effect of an action, as its map names it ("skill1").
struct SkillEffect {
    std::string key;
    std::string effname;
    std::optional<Vec2> pos;
    std::optional<Vec2> bossPos;
    /// "animation1" when the file gives none.
    std::string ani = "animation1";
    std::optional<double> speed;
    std::optional<SkillTween> transp;
    std::optional<SkillTween> size;
    std::optional<SkillTween> rotat;
    std::optional<SkillTween> bright;
    bool screen = false;
    bool flip = false;
    std::optional<double> color;

    /// A name holding "Particles_" is a particle system.
    bool isParticle() const;
    /// "particles/battle/<rest>" or "battle/skill/<name>/skeleton".
    std::string filePath() const;
};

/// One action of a timeline.
struct SkillAction {
    int tl_idx = 0;
    /// The kind: "showBegin", "hurt", "atk", "next_skill" ...; empty when absent.
    std::string tl_act;
    bool shake_screen = false;
    std::vector<SkillEffect> role_effct;
    std::vector<SkillEffect> role_effct_back;
    std::vector<SkillEffect> enemy_effct;
    std::vector<SkillEffect> enemy_effct_back;
    std::vector<SkillEffect> scene_effect;
    /// "0" is the attacker's voice; anything else names "sound/<value>.mp3".
    std::optional<std::string> sound;
    std::optional<int> controller;
    /// Frames before the skill-name banner of a show begin; 10 when absent.
    std::optional<int> phase_time;
    /// The record as the file gives it.
    Value raw;

    double seconds() const { return tl_idx / kSkillFps; }
    /// Where the action puts a hit number: the scene's "skill1" position, else the first position of any effect.
    std::optional<Vec2> seekEdPos() const;
    /// The same for an action record: its scene's "skill1" position, else the first `ED_pos` of a walk through its
    /// nested records.
    static std::optional<Vec2> seekEdPos(const Value& act);
};

/// A skill's presentation, for either side.
struct SkillShow {
    std::string name;
    std::vector<SkillAction> self_timelines;
    std::vector<SkillAction> enemy_timelines;

    /// The number of "hurt" actions of the list: the hits that the skill deals.
    static int countHurts(const std::vector<SkillAction>& timeline);
    static bool endsSkill(const std::vector<SkillAction>& timeline);
};

namespace skill_show {

/// Reads a presentation; absent when the text is empty, unreadable or holds neither timeline.
std::optional<SkillShow> parse(std::string_view name, std::string_view text);
/// The presentation of that file name, read once per process; null when it is missing or unreadable.
const SkillShow* find(int skillShow);
/// The presentation of a skill of `SkillConfig`; null for an unknown skill or a missing file.
const SkillShow* ofSkill(int skillId);

}  // namespace skill_show
