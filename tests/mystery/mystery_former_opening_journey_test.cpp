// A new player whose opening run was saved under the last version's tables, on the node after the moon or the node
// after the boss's gold, while the moon or the gold, which barred nothing then, still lay there: the run loads on the
// server of now, the client resumes it and the figure walks on, by touch, to the opening's success.
#include "mystery/DungeonJourney.h"
#include "mystery/TableWalk.h"
#include "protocol/player.h"
#include "support/Tour.h"
#include "types/PlayerType.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mystery/CCMysteryGetJade.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/entity/mysteryAward.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

constexpr const char* kAccount = "former-opening";
constexpr Size kPhone{640, 1136};
/// The moon beside the first monster, the boss, and the boss's gold.
constexpr int64_t kMoon = 70035, kBoss = 70539, kGold = 70542;

/// The player, on the phone or the shape that the tour asks for, whose opening run the tables of before saved on the
/// node of the parameter: one who made a role there, then left.
class FormerOpeningRun : public DungeonJourney, public testing::WithParamInterface<int> {
protected:
    FormerOpeningRun()
        : DungeonJourney(NEW_PLAYER_MYSTERY_ID, formatText("%s-saved%d", shapeName(), GetParam()),
                         tourShape().width > 0 ? tourShape() : kPhone) {}

    /// The name of the tour's shape of screen, or the phone's.
    static const char* shapeName() {
        const Size asked = tourShape();
        if (asked.width <= 0) return "phone";
        return asked.width > asked.height * 0.7 ? "tablet" : asked.height > asked.width * 2 ? "tall" : "phone";
    }

    /// The run as the tables of before saved it, loaded by the server of now, becomes the account's, whose role is
    /// made; then the player logs in.
    void loginToTheSavedRun() {
        const FormerTables tables;
        std::vector<FormerSave> saves = savedOnFormerWay(tables, NEW_PLAYER_MYSTERY_ID, {GetParam()}, kAccount);
        ASSERT_EQ(saves.size(), 1u);
        ASSERT_EQ(saves[0].node, GetParam());
        server::Server loaded({.world = &saves[0].world});
        const server::MysteryProgress run = loaded.player(kAccount).state<server::MysteryProgress>();
        {
            Bot maker(server, kAccount);
            maker.ask(Command<CodeReply>(cmd::MysteryEnter.id), {NEW_PLAYER_MYSTERY_ID});
            maker.ask(cmd::CreateRole, {Gender::Female, "旧档新人"});
            ASSERT_EQ(maker.lastCode(), 0);
        }
        arrange([&] {
            server::Player& account = server.player(kAccount);
            server::MysteryProgress& progress = account.state<server::MysteryProgress>();
            progress = run;
            for (DupPlayerState& figure : progress.run.players) figure.player_id = account.uid();
        });
        login(kAccount);
        // The resumed opening plays its prologue again, which the player reads to its end.
        for (int beat = 0; beat < 40 && Game.storyCom->getCurStoryId() == 0; ++beat) player.wait(0.25);
        for (int beat = 0; beat < 60 && Game.storyCom->getCurStoryId() != 0; ++beat) {
            if (player.finds("panel/pan1")) player.tap("panel/pan1", 0.6);
            else if (player.finds("panDialog")) player.tap("panDialog", 0.6);
            else player.wait(0.5);
        }
        arrived();
        if (HasFatalFailure()) return;
        watchTheScript();
        ASSERT_EQ(figure().getCurPosId(), GetParam()) << player.screenText();
        shot(formatText("saved-on-%d", GetParam()));
    }

    /// Touches the award where it shows and takes it; a moon's jade view is closed once it lets.
    void take(int64_t award, int stop) {
        ASSERT_TRUE(instance().getEntityByLogicId(award)) << "no award " << award;
        takeTheAwardsAt(stop);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(instance().isAwardGeted(award)) << award;
        if (player.wait(0.5), view<CCMysteryGetJade>()) {
            shot("jade");
            player.wait(1.6).tapOutside().wait(1);
        }
        watchTheScript();
    }
};

TEST_P(FormerOpeningRun, LoadsAndWalksOnToTheSuccess) {
    loginToTheSavedRun();
    if (HasFatalFailure()) return;
    if (GetParam() == 70005) {
        // The moon, which its instruction sets to bar this very node now, bars nothing and is taken from here.
        take(kMoon, 70004);
        if (HasFatalFailure()) return;
        fight(kBoss, 70006);
        if (HasFatalFailure()) return;
        shot("boss-beaten");
        // His gold, which the tables of now set to bar the next node, is taken to walk on.
        take(kGold, 70006);
        if (HasFatalFailure()) return;
        player.waitUntil([&] { return figure().getCurPosId() == 70007 && !figure().isRunning(); }, 6);
        ASSERT_EQ(figure().getCurPosId(), 70007) << player.screenText();
    } else {
        // The gold, which its instruction sets to bar this very node now, bars nothing and is taken from here.
        take(kGold, 70006);
        if (HasFatalFailure()) return;
    }
    // On from the node that the run was saved on, or the one after it, to the pass.
    touchTheMarker(70008);
    if (HasFatalFailure()) return;
    player.wait(0.2);
    shot("walking-on");
    EXPECT_TRUE(figure().isRunning()) << player.screenText();
    expectSuccess({1, 2, 3});
}

INSTANTIATE_TEST_SUITE_P(SavedOn, FormerOpeningRun, testing::Values(70005, 70007),
                         [](const auto& node) { return std::to_string(node.param); });

}  // namespace
