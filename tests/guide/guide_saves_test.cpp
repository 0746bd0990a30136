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

struct GuideSaves : EngineTest {};

TEST_F(GuideSaves, ARoleSavedInTheOpeningsFormerGroupGoesOnInItsGroupOfNow) {
    const struct {
        const char* when;
        Value guide;
        std::vector<int> steps, runnable, finished;
    } saves[] = {
        {"after the first fight's prompt", guideState({100}, {10001}, {}), {30001}, {300}, {}},
        {"before any prompt", guideState({100}, {}, {}), {}, {300}, {}},
        {"past the opening", guideState({100, 101, 999}, {10101}, {100}), {10101}, {101, 999}, {300}},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.when);
        const Value world = savedWorld(save.guide);
        server::Server after({.world = &world});
        const s2c_get_guide_info info = Bot(after, kAccount).ask(cmd::GuideInfo);
        EXPECT_EQ(info.value, save.steps);
        EXPECT_EQ(info.can_tri, save.runnable);
        EXPECT_EQ(info.finished, save.finished);
    }
}

}  // namespace
