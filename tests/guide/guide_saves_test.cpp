/*
 * Writes a guide state by hand into the save of a one-role world, starts a second server from that
 * save, and compares its answer to a guide request with the state expected. Group 100 must come
 * back as group 300, and a saved step 99907 must come back as group 999 finished.
 */
#include "protocol/guide.h"
#include "protocol/player.h"
#include "server/Server.h"
#include "support/Bot.h"
#include "support/EngineTest.h"
#include "types/PlayerType.h"

namespace {

constexpr const char* kAccount = "saved-newcomer";

/// A world saved with one role that was made in the opening dungeon, whose guide then stood as `guide` says.
Value savedWorld(const Value& guide) {
    server::Server before;
    {
        // The bot has a block of its own, so it is gone before the world is saved.
        Bot maker(before, kAccount);
        maker.ask(cmd::CreateRole, {Gender::Female, "旧档新人"});
    }
    const Value world = before.world().save();
    Value players = Value::list();
    for (Value records : world["players"].items()) {
        if (records["Account"]["name"].text() == kAccount) records.set("GuideState", guide);
        players.push(records);
    }
    return Value::map({{"world", world["world"]}, {"players", players}});
}

Value guideState(std::vector<int> triggered, std::vector<int> saved, std::vector<int> finished) {
    return Value::map({{"triggered", triggered}, {"saved", saved}, {"finished", finished}});
}

/// A guide as it was saved, and what the server makes of it once it has loaded the world.
struct SavedGuide {
    const char* when;
    Value guide;
    std::vector<int> steps, runnable, finished;
};

void expectLoaded(const SavedGuide& save) {
    SCOPED_TRACE(save.when);
    const Value world = savedWorld(save.guide);
    // The server receives the address of the world, which is therefore declared first and outlives
    // it.
    server::Server after({.world = &world});
    const s2c_get_guide_info info = Bot(after, kAccount).ask(cmd::GuideInfo);
    EXPECT_EQ(info.value, save.steps);
    EXPECT_EQ(info.can_tri, save.runnable);
    EXPECT_EQ(info.finished, save.finished);
}

struct GuideSaves : EngineTest {};

TEST_F(GuideSaves, ARoleSavedInTheOpeningsFormerGroupGoesOnInItsGroupOfNow) {
    for (const SavedGuide& save : {
             SavedGuide{"after the first fight's prompt", guideState({100}, {10001}, {}), {30001}, {300}, {}},
             SavedGuide{"before any prompt", guideState({100}, {}, {}), {}, {300}, {}},
             SavedGuide{"past the opening", guideState({100, 101, 999}, {10101}, {100}), {10101}, {101, 999}, {300}},
         }) {
        expectLoaded(save);
    }
}

TEST_F(GuideSaves, ARoleSavedAtTheFightRulesFormerLastStepHasFinishedThem) {
    for (const SavedGuide& save : {
             SavedGuide{"amid the first screens",
                        guideState({101, 999}, {10101, 99905, 99907}, {300}),
                        {10101},
                        {101},
                        {300, 999}},
             SavedGuide{"with the rules alone saved", guideState({}, {99907}, {}), {}, {}, {999}},
         }) {
        expectLoaded(save);
    }
}

}  // namespace
