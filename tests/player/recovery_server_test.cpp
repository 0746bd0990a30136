// The recovering counters are counted as they are read, so a player back from an absence finds in the record of the
// login what has come back meanwhile, with its next recovery still to come.
#include <gmock/gmock.h>

#include "config/RecoverConfig.h"
#include "protocol/player.h"
#include "support/Bot.h"
#include "support/Journey.h"

namespace {

using enum E_ROLE_RECOVER_ATTR;

class Recovery : public Journey {
protected:
    Recovery() : Journey("") {}
};

TEST_F(Recovery, TheLoginTellsWhatRecoveredWhileThePlayerWasAwayAndNoPushFollows) {
    constexpr const char* kAway = "rival5";
    struct Case {
        E_ROLE_RECOVER_ATTR counter;
        int64_t left;
        /// What a reading after the absence gives, and how long after the spending it next recovers.
        int64_t counted, nextAfter;
    };
    // Vigour comes back one each 1,800 seconds, mana each 600, a ladder fight each 9,000; the absence is 5,500.
    const Case cases[] = {
        {VIT, 20, 23, 7'200},
        {MANA, 50, 59, 6'000},
        {BOW_TIMES, 4, 4, 9'000},
    };
    constexpr int64_t kAbsence = 5'500;
    const int64_t spentAt = server.world().now();
    arrange([&] {
        server::Player& away = server.player(kAway);
        for (const Case& c : cases) {
            const AttrTriple counter{E_ROLE_ATTR_TYPE::RECOVER, toInt(c.counter), 0};
            ASSERT_EQ(away.holds(counter), RecoverConfig.at(toInt(c.counter)).limit) << "full, with no clock running";
            away.charge({counter.withNum(away.holds(counter) - c.left)});
        }
    });
    server.world().setTime(spentAt + kAbsence);

    Bot back(server, kAway);
    const std::vector<s2c_player_info> logins = back.pushes(cmd::PlayerInfo);
    ASSERT_EQ(logins.size(), 1u);
    const std::vector<AttrEntry>& told = logins.front().player_info.attr;
    const auto recovered = [&back] {
        std::vector<int> subtypes;
        for (const s2c_update_player_attr& push : back.pushes(cmd::UpdatePlayerAttr)) {
            for (const AttrEntry& entry : push.attr_list) {
                if (entry.type == E_ROLE_ATTR_TYPE::RECOVER) subtypes.push_back(entry.subtype);
            }
        }
        return subtypes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toInt(c.counter));
        const auto entry = std::ranges::find_if(told, [&](const AttrEntry& each) {
            return each.type == E_ROLE_ATTR_TYPE::RECOVER && each.subtype == toInt(c.counter);
        });
        ASSERT_NE(entry, told.end());
        EXPECT_EQ(entry->value, c.counted);
        EXPECT_EQ(entry->time, spentAt + c.nextAfter) << "the next recovery is yet to come";
    }
    EXPECT_THAT(recovered(), testing::IsEmpty()) << "the login's record carries the counters, and nothing corrects it";
    for (const Case& c : cases) {
        EXPECT_EQ(back.player().holds({E_ROLE_ATTR_TYPE::RECOVER, toInt(c.counter), 0}), c.counted) << "as stored";
    }

    // The clock tells an online player of each recovery as it comes, and of nothing before.
    server.world().setTime(spentAt + 5'999);
    server.poll();
    EXPECT_THAT(recovered(), testing::IsEmpty());
    server.world().setTime(spentAt + 6'000);
    server.poll();
    EXPECT_THAT(recovered(), testing::ElementsAre(toInt(MANA)));
}

}  // namespace
