#include "config/DhConfig.h"
#include "config/FightPower.h"
#include "config/PrayConfig.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/player.h"

namespace server {
namespace {

constexpr int kNoviceRank = 200;
constexpr int kMidGameRank = 3100;
constexpr std::array<int, World::kRivalCount> kRivalRanks = {1100, 1300, 2100, 2300, 2500, 3100, 3300, 4100};

struct Cultivation {
    /// The highest rank up to which every worship reward has been taken, and those taken above it.
    int worshippedUpTo = 0;
    std::set<int> worshipped;
    int64_t lastPrayerDay = 0;
    FIELDS(worshippedUpTo, worshipped, lastPrayerDay)
};

s2c_dh_worship worshipList(Player& player) {
    const Cultivation& state = player.state<Cultivation>();
    s2c_dh_worship list;
    for (const DhRow& rank : DhConfig) {
        const bool taken = rank.id <= state.worshippedUpTo || state.worshipped.contains(rank.id);
        if (rank.id <= rankOf(player) && !rank.worship.empty() && !taken) list.value.push_back(rank.id);
    }
    return list;
}

bool canPray(Player& player) {
    return player.state<Cultivation>().lastPrayerDay < player.world.day();
}

/// A third of the way to the next rank, with only this rank's worship reward left to take.
void seedRank(Player& player, int rankId) {
    const DhRow& rank = DhConfig.at(rankId);
    const int64_t toNext = DhConfig.at(rank.next_id).threshold() - rank.threshold();
    setValue(player, {E_BASE_ATTR::DH_ID, rankId});
    setValue(player, {E_BASE_ATTR::DH_EXP, rank.threshold() + toNext / 3});
    player.state<Cultivation>().worshippedUpTo = rankId - 1;
}

void addRankPower(Player& player, const PowerQuery& query) {
    FightAttrs attributes;
    for (const AttrTriple& bonus : DhConfig.get(rankOf(player)).attr_accu)
        attributes[E_FIGHT_ATTR(bonus.subtype)] += bonus.num;
    query.power += calcFightPower(attributes);
    for (const auto& [attr, value] : attributes) query.totals[attr] += value;
}

}  // namespace

FEATURE(Rank) {
    early();
    after("Player");

    onSeed(Profile::New, [](Player& p) { setValue(p, {E_BASE_ATTR::DH_ID, InitDhId}); });
    onSeed(Profile::Novice, [](Player& p) { seedRank(p, kNoviceRank); });
    onSeed(Profile::MidGame, [](Player& p) { seedRank(p, kMidGameRank); });
    onSeed(Profile::Rival, [](Player& p) { seedRank(p, kRivalRanks.at(p.account().rivalNumber - 1)); });

    onEvent<OpeningEnded>([](Player& p, const OpeningEnded&) { seedRank(p, kNoviceRank); });
    onEvent<PowerQuery>(addRankPower);
    onEvent<RedMarkQuery>([](Player& p, const RedMarkQuery& query) {
        query.marks.push_back({E_PLAYER_RED_TYPE::DH_REWARDS, !worshipList(p).value.empty()});
        query.marks.push_back({E_PLAYER_RED_TYPE::PRAY, canPray(p)});
    });

    on(cmd::DhWorship, worshipList);

    on(cmd::GetWorship, [](Player& p, int rankId) {
        require(rankId <= rankOf(p), ResultCode::RankTooLow);
        require(std::ranges::count(worshipList(p).value, rankId) > 0, ResultCode::AlreadyClaimed);
        p.state<Cultivation>().worshipped.insert(rankId);
        p.grant(DhConfig.at(rankId).worship, E_SOURCE::DH_WORSHIP);
        p.push(cmd::DhWorship, worshipList(p));
    });

    on(cmd::UpDh, [](Player& p) {
        const DhRow& next = found(DhConfig.find(DhConfig.get(rankOf(p)).next_id), ResultCode::LevelIsFull);
        require(p.has(next.conditions()), PlayerCode::RankConditionsUnmet);
        setValue(p, {E_BASE_ATTR::DH_ID, next.id});
        pushAttendants(p);
    });

    on(cmd::Pray, [](Player& p, int prayerId) {
        const PrayRow& incense = found(PrayConfig.find(prayerId));
        require(canPray(p), PlayerCode::AlreadyPrayed);
        p.state<Cultivation>().lastPrayerDay = p.world.day();
        p.charge(incense.assets, E_SOURCE::PRAY);
        p.grant({{E_BASE_ATTR::DH_EXP, incense.dh}}, E_SOURCE::PRAY);
    });
}

}  // namespace server
