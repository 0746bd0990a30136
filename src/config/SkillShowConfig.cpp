/*
 * Turns the data-only record of a skill's presentation into typed timelines and keeps each result
 * for later lookups. `ofSkill` goes from a skill's row to its presentation number, `find` looks
 * that number up in the shared cache and reads the file on a first request, and `parse` builds the
 * two timelines through the small readers above it. Those readers accept a field either bare or as
 * the head of a list, and leave it unset when it doesn't fit. Each action also keeps its raw
 * record, which the search for a hit number's position walks later.
 */
#include "config/SkillShowConfig.h"

#include <map>

#include "config/SkillConfig.h"
#include "config/SkillTimeline.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "protocol/record_text.h"

namespace {

constexpr std::string_view kParticleMark = "Particles_";
/// Records nest no deeper than this in a timeline.
constexpr int kDeepestWalk = 8;

/// Presentations by file name, read once per process; a missing one is remembered as absent.
struct SkillShowCache {
    // Entries are only added, and a `std::map` doesn't move its elements, so the pointers that
    // `find` hands out outlive later insertions.
    std::map<int, std::optional<SkillShow>> shows;
};

// Needs two numbers at the head of a list; further items are ignored, and one unreadable
// coordinate drops the whole point.
std::optional<Vec2> readPoint(const Value& value) {
    if (!value.isList() || value.size() < 2) return {};
    const auto x = value[0].toNumber(), y = value[1].toNumber();
    if (!x || !y) return {};
    return Vec2{*x, *y};
}

std::optional<double> readFirst(const Value& value) {
    if (value.isList() && value.size() >= 1) return value[0].toNumber();
    return value.toNumber();
}

// A list of 0.5 and 15 means the value 0.5 reached over 15 frames, half a second at 30 a second; a
// bare 0.5 gets 0 frames.
std::optional<SkillTween> readTween(const Value& value) {
    const std::optional<double> target = readFirst(value);
    if (!target) return {};
    return SkillTween{*target, value.isList() && value.size() >= 2 ? value[1].asReal() : 0};
}

std::string readName(const Value& value) {
    const Value& first = value.isList() && value.size() >= 1 ? value[0] : value;
    return first.isText() ? first.text() : first.toString();
}

SkillEffect readEffect(const std::string& key, const Value& record) {
    SkillEffect effect{.key = key, .effname = readName(record["ED_effname"])};
    effect.pos = readPoint(record["ED_pos"]);
    effect.bossPos = readPoint(record["ED_boss_pos"]);
    const std::string ani = readName(record["ED_ani"]);
    // An empty name must not overwrite the default "animation1".
    if (!ani.empty()) effect.ani = ani;
    effect.speed = readFirst(record["ED_speed"]);
    effect.transp = readTween(record["ED_transp"]);
    effect.size = readTween(record["ED_size"]);
    effect.rotat = readTween(record["ED_rotat"]);
    effect.bright = readTween(record["ED_bright"]);
    // For this flag and the next, an absent or non-numeric field counts as 0, so false.
    effect.screen = readFirst(record["ED_screen"]).value_or(0) != 0;
    effect.flip = readFirst(record["ED_flip"]).value_or(0) != 0;
    effect.color = readFirst(record["ED_color"]);
    return effect;
}

/// Every entry of an effect map, in the order of their names, so that a file plays the same each time.
std::vector<SkillEffect> readEffects(const Value& map) {
    std::vector<SkillEffect> effects;
    for (const auto& [key, record] : map.entries()) {
        if (record.isMap()) effects.push_back(readEffect(key.toString(), record));
    }
    // Effects given as a plain list have no names, so they take their position counted from 1: the
    // first becomes "1".
    for (size_t i = 0; i < map.items().size(); ++i) {
        if (map.items()[i].isMap()) effects.push_back(readEffect(std::to_string(i + 1), map.items()[i]));
    }
    return effects;
}

std::optional<std::string> readSound(const Value& value) {
    if (value.isNil()) return {};
    return value.isText() ? value.text() : value.toString();
}

SkillAction readAction(const Value& record) {
    SkillAction act{.tl_idx = record["ED_tl_idx"].asInt(), .tl_act = record["ED_tl_act"].text(), .raw = record};
    // The field's presence is what counts: even a 0 there turns the shake on.
    act.shake_screen = !record["ED_shake_screen"].isNil();
    act.role_effct = readEffects(record["ED_role_effct"]);
    act.role_effct_back = readEffects(record["ED_role_effct_back"]);
    act.enemy_effct = readEffects(record["ED_enemy_effct"]);
    act.enemy_effct_back = readEffects(record["ED_enemy_effct_back"]);
    act.scene_effect = readEffects(record["ED_scene_effect"]);
    act.sound = readSound(record["ED_sound"]);
    if (const std::optional<double> id = record["ED_controller"].toNumber()) act.controller = int(*id);
    if (const std::optional<double> frames = record["ED_phase_time"].toNumber()) act.phase_time = int(*frames);
    return act;
}

// Keeps the order of the file and skips items that aren't maps; nothing is sorted by `tl_idx`.
std::vector<SkillAction> readTimeline(const Value& list) {
    std::vector<SkillAction> timeline;
    for (const Value& record : list.items()) {
        if (record.isMap()) timeline.push_back(readAction(record));
    }
    return timeline;
}

}  // namespace

bool SkillEffect::isParticle() const {
    return effname.find(kParticleMark) != std::string::npos;
}

std::string SkillEffect::filePath() const {
    // Everything up to and including the mark is dropped, so "Particles_fire" gives
    // "particles/battle/fire".
    if (isParticle()) return "particles/battle/" + effname.substr(effname.find(kParticleMark) + kParticleMark.size());
    return "battle/skill/" + effname + "/skeleton";
}

std::optional<Vec2> SkillAction::seekEdPos() const {
    return seekEdPos(raw);
}

// The search is depth-first: a record's own `ED_pos` comes before its children, and named entries
// before list items. A position that isn't a readable point doesn't stop it. The action itself is
// depth 0, so the `ED_pos` of an effect inside `ED_role_effct` is found at depth 2.
std::optional<Vec2> SkillAction::seekEdPos(const Value& act) {
    if (const std::optional<Vec2> scene = readPoint(act["ED_scene_effect"]["skill1"]["ED_pos"])) return scene;
    // The lambda takes itself as a parameter because it can't refer to its own name while being
    // defined.
    const auto walk = [](const auto& self, const Value& record, int depth) -> std::optional<Vec2> {
        if (depth > kDeepestWalk || !(record.isMap() || record.isList())) return {};
        if (const std::optional<Vec2> pos = readPoint(record["ED_pos"])) return pos;
        for (const auto& [key, value] : record.entries()) {
            if (const std::optional<Vec2> pos = self(self, value, depth + 1)) return pos;
        }
        for (const Value& value : record.items()) {
            if (const std::optional<Vec2> pos = self(self, value, depth + 1)) return pos;
        }
        return {};
    };
    return walk(walk, act, 0);
}

// Compares the whole kind, so only an action named exactly "hurt" counts.
int SkillShow::countHurts(const std::vector<SkillAction>& timeline) {
    return int(std::ranges::count(timeline, std::string_view("hurt"), &SkillAction::tl_act));
}

bool SkillShow::endsSkill(const std::vector<SkillAction>& timeline) {
    return std::ranges::find(timeline, std::string_view("next_skill"), &SkillAction::tl_act) != timeline.end();
}

namespace skill_show {

std::optional<SkillShow> parse(std::string_view name, std::string_view text) {
    const Value record = common_util::unserialize(text);
    if (!record.isMap()) return {};
    const Value& self = record["self_timelines"];
    const Value& enemy = record["enemy_timelines"];
    // One timeline is enough; a record is refused only when neither is a list.
    if (!self.isList() && !enemy.isList()) return {};
    return SkillShow{
        .name = std::string(name), .self_timelines = readTimeline(self), .enemy_timelines = readTimeline(enemy)};
}

const SkillShow* find(int skillShow) {
    auto& shows = service<SkillShowCache>().shows;
    auto found = shows.find(skillShow);
    if (found == shows.end()) {
        const std::string name = std::to_string(skillShow);
        const std::optional<std::string> text = files().read(std::string(kSkillTimelineFolder) + name);
        // A failed read or parse is stored too, as an empty optional, so the file isn't tried
        // again at the next request.
        found = shows.emplace(skillShow, text ? parse(name, *text) : std::nullopt).first;
    }
    return found->second ? &*found->second : nullptr;
}

const SkillShow* ofSkill(int skillId) {
    const SkillRow* row = SkillConfig.find(skillId);
    return row ? find(row->skill_show) : nullptr;
}

}  // namespace skill_show
