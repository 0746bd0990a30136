#include "protocol/guide.h"
#include "config/GuideConfig.h"
#include "server/Feature.h"
#include "server/features/battle.h"
#include "server/features/dungeon.h"
#include "server/features/game_system.h"
#include "server/features/mystery.h"
#include "server/features/player.h"
#include "server/features/story.h"
#include "types/MysteryType.h"
#include "types/SystemFuncType.h"

namespace server {

namespace {

/// What the server keeps of a player's guide.
struct GuideState {
    /// Groups that the player is to run, finished ones included.
    std::set<int> triggered;
    /// Steps done and saved, of groups not yet finished.
    std::set<int> saved;
    std::set<int> finished;
    FIELDS(triggered, saved, finished)
};

/// The line-up before each fight of the opening dungeon, for a role made in it.
constexpr int kOpeningGuide = 300;
/// The opening's fight prompts were once group 100, with steps 10001 and 10002; a role saved meanwhile finds them in
/// its place.
constexpr int kFormerOpeningGuide = 100;
constexpr std::array<std::pair<int, int>, 2> kFormerOpeningSteps{{{10001, 30001}, {10002, 30002}}};
/// The rules of the first fight, which pause it while they are shown.
constexpr int kFightRules = 999;
/// The rules once ended with a step of their own after the fifth; a role saved at it has seen them all.
constexpr int kFormerFightRulesEnd = 99907;
/// A new role's first groups once the opening is passed: its first screens, and the rules of its first fight.
constexpr std::array kFirstGuides{101, kFightRules};
/// Once the rules are shown, a line and the fight goes on.
constexpr int kFightGoesOn = 1005;
/// Groups that start when their function opens: the attendants, the main dungeon with its line-up, and the world
/// map, which the main dungeon's third section opens: the dungeon's awards and the way home first, then the first
/// march.
constexpr std::array<std::pair<int, int>, 5> kGuidesOfFunctions{{
    {int(E_SYSTEM_TYPE::ATTENDANT), 103},
    {int(E_SYSTEM_TYPE::ATTENDANT), 998},
    {12, 210},
    // The main dungeon's awards, and the way home from its view.
    {int(E_SYSTEM_ID::SLG_MAP), 280},
    {int(E_SYSTEM_ID::SLG_MAP), 450},
}};
/// Groups that start when the role reaches a rank: the second rank's tasks build the home city, and its group leads
/// from the task of the sacred tree to the tree's raise.
constexpr std::array<std::pair<int, int>, 1> kGuidesOfRanks{{{200, 220}}};

/// A group that starts once the one before it is finished and, where it names them, a building has reached a level
/// and the main dungeon's sections up to one are won: the second rank's road through the home city, task by task, to
/// the bag, the attendants and the next rank, and the main dungeon's next sections after the first.
struct FollowingGuide {
    int group;
    int after;
    std::optional<E_BUILDING_TYPE> building{};
    int level = 0;
    int section = 0;
};
constexpr std::array kFollowingGuides{
    // The grown tree's task is claimed, and 女娲石 is raised.
    FollowingGuide{230, 220, E_BUILDING_TYPE::TREE, 2},
    // Then 聚灵台.
    FollowingGuide{240, 230, E_BUILDING_TYPE::DONGFU, 2},
    // Then the daily task of the bag's silver purse.
    FollowingGuide{250, 240, E_BUILDING_TYPE::JULINGTAI, 2},
    // Then an attendant's raise, the claims and the third rank.
    FollowingGuide{251, 250},
    // The first fight's rules were shown and its section is won: the chapter's next two sections, node, challenge,
    // fight and the way back each.
    FollowingGuide{290, 999, {}, 0, 1},
};

std::vector<int> runnable(const GuideState& state) {
    std::vector<int> groups;
    for (const int group : state.triggered) {
        if (!state.finished.contains(group)) groups.push_back(group);
    }
    return groups;
}

/// Players who came before the guide, and the test accounts, have seen it all.
void finishEverything(Player& player) {
    GuideState& state = player.state<GuideState>();
    for (const GuideBelongRow& group : GuideBelongConfig) {
        if (group.client_only == 0 && GuideConfigMap.find(group.id)) state.finished.insert(group.id);
    }
    state.triggered = state.finished;
}

/// A finished group keeps no saved steps.
void finishGroup(GuideState& state, int group) {
    state.finished.insert(group);
    if (const auto* steps = GuideConfigMap.find(group)) {
        for (const int step : *steps) state.saved.erase(step);
    }
}

/// Guides saved in groups of before go on in those of now: the opening's former group in its group of now, at the
/// same step, and the first fight's rules saved at their former last step are finished, as at their last of now.
void moveFormerGuides(Player& player) {
    GuideState& state = player.state<GuideState>();
    for (std::set<int>* groups : {&state.triggered, &state.finished}) {
        if (groups->erase(kFormerOpeningGuide)) groups->insert(kOpeningGuide);
    }
    for (const auto& [former, now] : kFormerOpeningSteps) {
        if (state.saved.erase(former) && !state.finished.contains(kOpeningGuide)) state.saved.insert(now);
    }
    if (state.saved.erase(kFormerFightRulesEnd)) {
        state.triggered.insert(kFightRules);
        finishGroup(state, kFightRules);
    }
}

void startDueGuides(Player& player) {
    GuideState& state = player.state<GuideState>();
    std::vector<int> started;
    for (const auto& [function, group] : kGuidesOfFunctions) {
        if (state.triggered.contains(group) || !isFunctionOpen(player, function)) continue;
        state.triggered.insert(group);
        started.push_back(group);
    }
    for (const auto& [rank, group] : kGuidesOfRanks) {
        if (state.triggered.contains(group) || rankOf(player) < rank) continue;
        state.triggered.insert(group);
        started.push_back(group);
    }
    for (const FollowingGuide& next : kFollowingGuides) {
        if (state.triggered.contains(next.group) || !state.finished.contains(next.after)) continue;
        if (next.building && player.holds(*next.building) < next.level) continue;
        if (beatenSection(player) < next.section) continue;
        state.triggered.insert(next.group);
        started.push_back(next.group);
    }
    if (!started.empty()) player.push(cmd::GuideCanTri, {.can_tri = started});
}

}  // namespace

FEATURE(Guide) {
    after("GameSystem");
    onLoad(moveFormerGuides);
    onSeed(Profile::MidGame, finishEverything);
    onSeed(Profile::Novice, finishEverything);
    onSeed(Profile::Rival, finishEverything);
    onEvent<RoleCreated>([](Player& p, const RoleCreated&) {
        if (p.state<MysteryProgress>().runing_id != NEW_PLAYER_MYSTERY_ID) return;
        p.state<GuideState>().triggered.insert(kOpeningGuide);
        p.push(cmd::GuideCanTri, {.can_tri = {kOpeningGuide}});
    });
    // The first guides begin once the opening dungeon is behind the new role, not while it is played.
    onEvent<OpeningEnded>([](Player& p, const OpeningEnded&) {
        GuideState& state = p.state<GuideState>();
        // The opening's line-up is behind the role too, however its fights were begun.
        if (state.triggered.contains(kOpeningGuide) && state.finished.insert(kOpeningGuide).second) {
            p.push(cmd::GuideClose, {.finished = {kOpeningGuide}});
        }
        state.triggered.insert(kFirstGuides.begin(), kFirstGuides.end());
        // The client asked for its guide before it had a role.
        p.push(cmd::GuideCanTri, {.can_tri = {kFirstGuides.begin(), kFirstGuides.end()}});
    });

    // The story that lets the first fight go on belongs to that fight: one left before the story could play takes it
    // along, so that it never pauses a later fight.
    onEvent<BattleLeft>([](Player& p, const BattleLeft&) {
        if (p.state<GuideState>().finished.contains(kFightRules) &&
            !p.state<StoryProgress>().completed.contains(kFightGoesOn)) {
            pushCompletedStory(p, kFightGoesOn);
        }
    });

    // A condition on a finished group holds its id once the group is finished, and the grant of a group's id finishes
    // the group as running it to its end does.
    keeps(AttrTriple{E_ROLE_ATTR::guide_id, 0},
          {.holds = [](const Player& p, const AttrTriple& condition) -> int64_t {
               return p.state<GuideState>().finished.contains(int(condition.num)) ? condition.num : 0;
           },
           .change = [](Player& p, const AttrList& changes, E_SOURCE) {
               for (const AttrTriple& group : changes) {
                   require(group.num > 0 && GuideConfigMap.find(int(group.num)));
                   finishGroup(p.state<GuideState>(), int(group.num));
               }
           }});

    // Functions open by conditions on any feature's state, so they are watched by the clock.
    // A player's guides are looked at whenever the player's records have changed; the clock alone starts none.
    onSecond([](World& world) {
        world.forEachDue("Guide", [](Player& player) {
            if (!player.state<GuideState>().triggered.empty()) startDueGuides(player);
            return int64_t(0);
        });
    });

    on(cmd::GuideInfo, [](Player& p) {
        const GuideState& state = p.state<GuideState>();
        return s2c_get_guide_info{.value = {state.saved.begin(), state.saved.end()},
                                  .can_tri = runnable(state),
                                  .finished = {state.finished.begin(), state.finished.end()}};
    });

    on(cmd::GuideSave, [](Player& p, const std::vector<int>& steps) {
        GuideState& state = p.state<GuideState>();
        state.saved.clear();
        for (const int step : steps) {
            const GuideRow* row = GuideConfig.find(step);
            if (row && !state.finished.contains(row->belong)) state.saved.insert(step);
        }
    });

    on(cmd::GuideClose, [](Player& p, int group) {
        GuideState& state = p.state<GuideState>();
        require(state.triggered.contains(group));
        finishGroup(state, group);
        // The fight that the rules paused is playing on the client: the story that lets it go on is for now alone.
        if (group == kFightRules) pushNewStory(p, kFightGoesOn, StoryHold::ThisMoment);
        return s2c_close_guide{.finished = {group}};
    });
}

}  // namespace server
