/*
 * Plays small made-up fights through the real battle scene and watches the cloud that covers its
 * opening. The fixture's enter() stores a record in battleDB, enters through battleCom and steps
 * once, and leave() takes the player out again. A file provider registered by the constructor
 * answers for one picture according to `arrived`, so a test can let the picture turn up while the
 * scene waits. What is on show is then read back from the running scene.
 */
#include "engine/core/Findings.h"
#include "engine/platform/Files.h"
#include "protocol/battle.h"
#include "scenes/BattleScene.h"
#include "support/GameTest.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"

namespace {

/// Enters the battle scene for a record of one card a side, whose enemy leader's model may be missing.
class BattleSceneEntry : public GameTest {
protected:
    static constexpr int kMissingModel = 777;

    BattleSceneEntry() {
        files().addProvider({this, [this](std::string_view path) {
                                 // Reads the flag at every call, so setting `arrived` in the
                                 // middle of a test changes the answer without registering a new
                                 // provider.
                                 return arrived && path == formatText("battle/model/%s/skeleton.png", kMissingModel);
                             }});
    }

    void enter(int enemyLead = 12) {
        BattleReport record;
        record.a_bat_info = {.type = 1, .lead = 12, .hp = 100, .max_hp = 100};
        record.b_bat_info = {.type = 2, .attend_id = 10001, .lead = enemyLead, .hp = 100, .max_hp = 100};
        record.a_atd_info = {{.atd_tid = 2102, .skill_id = {210200}}};
        record.b_atd_info = {{.atd_tid = 2108, .skill_id = {210800}}};
        Game.battleDB->setReport(record);
        Game.battleCom->EnterBattleScene();
        step();
    }

    static Node& scene() { return *Game.getNowScenceObj(); }
    // The cast is to a reference, so a running scene of another type throws. A null result
    // therefore means that the battle scene is up but has no view yet.
    static BattleView* sceneView() { return dynamic_cast<BattleScene&>(scene()).getBattleView(); }
    static std::string cloudName() {
        const Node* cloud = scene().getChildByTag(9999);
        return cloud ? cloud->getName() : "";
    }
    void leave() {
        Game.battleCom->exitBat();
        wait(1);
    }

    bool arrived = false;
};

TEST_F(BattleSceneEntry, EveryFightHasTheNextOfFourCloudsAndATip) {
    std::vector<std::string> clouds;
    for (int fight = 0; fight < 5; ++fight) {
        enter();
        wait(0.2);
        clouds.push_back(cloudName());
        EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::BATTLE);
        EXPECT_THAT(scene().find("selfUI")->find("txt")->getName(), "txt");
        leave();
    }
    // Five fights, one more than there are clouds, so the last entry shows the turn coming round
    // to sceneChange2 again.
    EXPECT_EQ(clouds, (std::vector<std::string>{"sceneChange2", "sceneChange3", "sceneChange4", "sceneChange1",
                                                "sceneChange2"}));
}

TEST_F(BattleSceneEntry, AMissingModelKeepsTheCloudClosedUntilItArrives) {
    // Only its picture arrives: the skeleton stays missing, and the stand-in plays for it.
    const ExpectedFindings missing("unresolved skeleton", {formatText("battle/model/%s/skeleton", kMissingModel)});
    enter(kMissingModel);
    wait(5);
    EXPECT_EQ(sceneView(), nullptr);
    EXPECT_EQ(cloudName(), "sceneChange2");
    arrived = true;
    wait(0.1);
    EXPECT_NE(sceneView(), nullptr);
    // The cloud opens a second later and is gone a second after that.
    wait(0.8);
    // This is 0.9 seconds after the picture arrived, just short of the opening. The next wait
    // brings it to 2.4, past the second when the cloud goes.
    EXPECT_EQ(cloudName(), "sceneChange2");
    wait(1.5);
    EXPECT_EQ(cloudName(), "");
    leave();
    EXPECT_TRUE(missing.allNoted());
}

}  // namespace
