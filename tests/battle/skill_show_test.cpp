/*
 * Checks both the configured skill timelines and the parser that reads such data. The first test
 * walks the skill table and holds each timeline to what a battle needs of it: an end, as many
 * strikes as the fight's record, and effect and sound files that exist. The other two feed
 * skill_show::parse short texts, one that fills in the fields and several that it must refuse.
 */
#include "config/SkillConfig.h"
#include "config/SkillShowConfig.h"
#include "config/SkillTimeline.h"
#include "engine/art/ArtSource.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"

namespace {

using SkillShows = EngineTest;

TEST_F(SkillShows, EverySkillHasATimelineThatEndsAndHitsAlikeOnBothSides) {
    installArt();
    std::set<std::string> styles;
    for (const SkillRow& skill : SkillConfig) {
        SCOPED_TRACE(skill.id);
        // Talisman and monster skills included: a skill without one would play nothing at all.
        ASSERT_NE(skill.skill_show, 0);
        const SkillShow* show = skill_show::ofSkill(skill.id);
        ASSERT_TRUE(show);
        // A skill that deals damage strikes its target at least once.
        if (skill.desc.find("伤害") != std::string::npos && skill.show_type != 3)
            EXPECT_GT(SkillShow::countHurts(show->self_timelines), 0);
        // Each list must pass alone, as a skill plays one or the other, depending on the side it
        // is aimed at.
        for (const auto* timeline : {&show->self_timelines, &show->enemy_timelines}) {
            ASSERT_FALSE(timeline->empty());
            EXPECT_TRUE(SkillShow::endsSkill(*timeline));
            // The end comes after the figure leaves, or it would find no extra attack pending.
            const auto byKind = [&](std::string_view kind) {
                return std::ranges::find(*timeline, kind, &SkillAction::tl_act)->tl_idx;
            };
            EXPECT_GT(byKind("next_skill"), byKind("showEnd"));
            // The fight's record takes as many hits as the timeline that plays it strikes.
            EXPECT_EQ(SkillShow::countHurts(*timeline), attackHitCount(skill.id, 1));
            EXPECT_EQ(SkillShow::countHurts(*timeline), attackHitCount(skill.id, 2));
            for (const SkillAction& act : *timeline) {
                for (const auto* effects : {&act.role_effct, &act.role_effct_back, &act.enemy_effct,
                                            &act.enemy_effct_back, &act.scene_effect}) {
                    for (const SkillEffect& effect : *effects) {
                        // A nameless effect may carry just a position, so there is no file to look
                        // for.
                        if (effect.effname.empty()) continue;
                        // A particle's path already ends in its extension, as in sparks.plist,
                        // while a skeleton's path stops before .skel.
                        const std::string file = effect.filePath() + (effect.isParticle() ? "" : ".skel");
                        EXPECT_TRUE(files().isFileExist(file)) << file;
                    }
                }
                if (act.tl_act == "hurt") EXPECT_TRUE(act.seekEdPos());
                // Both an absent sound and "0" mean silence; a 0 written as a number also reads as
                // "0".
                if (act.sound && *act.sound != "0") EXPECT_TRUE(files().isFileExist("sound/" + *act.sound + ".mp3"));
            }
        }
        for (const SkillAction& act : show->self_timelines) {
            // Only the first enemy effect of an action counts as its style, and the set drops
            // repeats.
            if (!act.enemy_effct.empty()) styles.insert(act.enemy_effct[0].effname);
        }
    }
    // Attendants fight differently.
    EXPECT_GE(styles.size(), 10U);
}

TEST_F(SkillShows, ATimelineReadsAsDataWithEveryField) {
    const auto show = skill_show::parse("7", R"(-- a test
        {self_timelines={
            {ED_tl_idx=0, ED_tl_act="showBegin", ED_phase_time=12},
            {ED_tl_idx=20, ED_tl_act="hurt", ED_shake_screen="1;1", ED_sound=0, ED_controller="15",
             ED_enemy_effct={skill1={ED_effname={"sk_slash_azure"}, ED_pos={300, 880}, ED_boss_pos={310, 900},
                ED_ani={"animation"}, ED_speed={1.5}, ED_transp={120, 6}, ED_size={1.4, 9}, ED_rotat={30, 3},
                ED_bright={0.4, 2}, ED_screen={1}, ED_flip={1}, ED_color={90}}},
             ED_scene_effect={skill1={ED_pos={280, 860}}, skill2={ED_effname={"Particles_fx/sparks.plist"}}}},
            {ED_tl_idx=30}
        }})");
    ASSERT_TRUE(show);
    EXPECT_TRUE(show->enemy_timelines.empty());
    const SkillAction& hurt = show->self_timelines.at(1);
    EXPECT_EQ(show->self_timelines[0].phase_time, 12);
    EXPECT_TRUE(hurt.shake_screen);
    EXPECT_EQ(hurt.sound, "0");
    EXPECT_EQ(hurt.controller, 15);
    // The position comes from the nameless scene effect, not from the enemy effect's {300, 880}.
    EXPECT_EQ(hurt.seekEdPos(), (Vec2{280, 860}));
    const SkillEffect& blow = hurt.enemy_effct.at(0);
    EXPECT_EQ(blow.filePath(), "battle/skill/sk_slash_azure/skeleton");
    EXPECT_EQ(blow.bossPos, (Vec2{310, 900}));
    EXPECT_EQ(blow.ani, "animation");
    EXPECT_EQ(blow.speed, 1.5);
    EXPECT_EQ(blow.transp->value, 120);
    // The second number is a length in frames: 9 at 30 a second make 0.3 seconds.
    EXPECT_DOUBLE_EQ(blow.size->seconds(), 0.3);
    EXPECT_EQ(blow.rotat->value, 30);
    EXPECT_EQ(blow.bright->value, 0.4);
    EXPECT_TRUE(blow.screen && blow.flip);
    EXPECT_EQ(blow.color, 90);
    // The Particles_fx/ prefix becomes particles/battle/fx/, and the file name keeps its
    // extension.
    EXPECT_EQ(hurt.scene_effect.at(1).filePath(), "particles/battle/fx/sparks.plist");
    // An entry without ED_tl_act is kept, with an empty action.
    EXPECT_TRUE(show->self_timelines[2].tl_act.empty());
    EXPECT_EQ(SkillShow::countHurts(show->self_timelines), 1);
    // None of the three entries is a next_skill, so nothing closes this list.
    EXPECT_FALSE(SkillShow::endsSkill(show->self_timelines));
}

TEST_F(SkillShows, WhatIsNotARecordReadsAsNothing) {
    // In turn: empty, unclosed, a statement, a table without timelines, a call, and a numeric key.
    for (const std::string_view text : {"", "{", "return {self_timelines={}}", "{other=1}", "os.exit()", "{[1]=2}"}) {
        EXPECT_FALSE(skill_show::parse("x", text)) << text;
    }
    EXPECT_FALSE(skill_show::find(99999999));
}

}  // namespace
