#include <gmock/gmock.h>

#include <cstdlib>

#include "Game.h"
#include "config/Settings.h"
#include "engine/platform/Files.h"
#include "engine/widget/ImageView.h"
#include "server/World.h"
#include "support/ColdStart.h"
#include "types/BattleType.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleView.h"
#include "ui/skillEditor/SkillEditorCom.h"

namespace {

using testing::HasSubstr;

/// The skill designer's build: the battle scene replays the preview file's skill right after login. The file is
/// edited in a folder ahead of the shipped resources, as a designer edits it between repetitions.
class SkillPreview : public ColdStart {
protected:
    void SetUp() override {
        ColdStart::SetUp();
        settings().DebugCfg.USE_SKILL_TEST = true;
        edits_ = std::string(std::getenv("XDG_DATA_HOME")) + "/skill_preview/";
        files().createDirectory(edits_ + "battle/skillCfg");
        shipped_ = files().read("battle/skillCfg/file_for_show").value_or("");
        ASSERT_THAT(shipped_, HasSubstr("battle_info={"));
    }
    void TearDown() override {
        settings().DebugCfg.USE_SKILL_TEST = false;
        ColdStart::TearDown();
    }

    /// The preview file with one field of `battle_info` written anew.
    void edit(const std::string& field, const std::string& value) {
        const size_t at = shipped_.find(field + "=");
        ASSERT_NE(at, std::string::npos) << field;
        const size_t end = shipped_.find_first_of(",\n", at);
        shipped_.replace(at, end - at, field + "=" + value);
        ASSERT_TRUE(writeFileAtomically(edits_ + "battle/skillCfg/file_for_show", shipped_));
        // The game sets its search path up as it starts; the edits go ahead of it.
        files().addSearchPath(edits_, true);
    }
    int repetitions() const { return Game.skillEditorCom->getRepetitions(); }
    void waitForRepetition() {
        const int now = repetitions();
        player.waitUntil([&] { return repetitions() > now; }, 30);
    }
    BattleView& view() const { return *Game.battleCom->getBattleView(); }
    BattleActor* enemy() const { return view().getShowPlayer(EBatSide::ENEMY); }

    std::string edits_;
    std::string shipped_;
};

TEST_F(SkillPreview, TheBattleSceneReplaysTheSkillAndFollowsTheFile) {
    launchToLoginScreen();
    player.type("pan1/tf", server::World::kDemoAccount).tap("panel/btn").tap("btnLogin", 0);
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }, 30);
    player.waitUntil([&] { return repetitions() >= 1; }, 30);
    ASSERT_TRUE(Game.battleCom->getBattleView());
    EXPECT_EQ(Game.skillEditorCom->attackerSide(), EBatSide::ME);
    EXPECT_EQ(Game.skillEditorCom->getRoleRes(EBatSide::ME), 2105);
    EXPECT_EQ(Game.skillEditorCom->getRoleRes(EBatSide::ENEMY), 4101);
    waitForRepetition();
    player.shot("skill-preview-own-side");
    const BattleActor* first = enemy();
    ASSERT_TRUE(first);

    // Only the scene: the background changes, the enemy stays.
    edit("ES_scene_id", "\"xueling\"");
    waitForRepetition();
    EXPECT_EQ(view().widget("Panel_bg").at<ImageView>("imgBg").getTexturePath(), "battle/bg/xueling.png");
    EXPECT_EQ(enemy(), first) << "no reload without a change of the boss flag or the enemy's model";

    // The boss flag alone reloads the enemy with its boss model, in the enemy's scale, on its shadow.
    edit("ES_is_boss", "1");
    waitForRepetition();
    ASSERT_TRUE(enemy());
    EXPECT_NE(enemy(), first);
    EXPECT_EQ(enemy()->getFile(), "battle/model/4101/skeleton");
    EXPECT_EQ(enemy()->getName(), "player");
    const BattleActor* boss = enemy();

    // The enemy attacks at the next repetition.
    edit("ES_acker", "\"e\"");
    waitForRepetition();
    EXPECT_EQ(Game.skillEditorCom->attackerSide(), EBatSide::ENEMY);
    EXPECT_EQ(enemy(), boss);
    waitForRepetition();
    player.shot("skill-preview-enemy-side");
}

}  // namespace
