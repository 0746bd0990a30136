/*
 * Feeds the talisman model lists, gains and updates in the form the server sends them, then reads
 * back what it holds through its queries, its red-dot checks and the toasts and screens the player
 * gets. Bag items and deployed teams live in the tool and deploy models, so a test fills those
 * before it asks about materials, chips or deployment. The fixture works on the talisman model
 * inside the shared Game, and the steps of a test build on each other: a list sets the starting
 * state, and later calls change it.
 */
#include <climits>

#include "support/GameTest.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/tool/ToolDB.h"

namespace {

// Template ids of the shipped tables. The sorting test needs 6013 to be of a higher quality than
// 6011.
constexpr int kMirror = 6011, kBell = 6012, kSeal = 6013;

// The defaults give a fresh, unlocked talisman. Experience stays 0, so a test that needs some sets
// it on a copy.
TalismanWireRecord talisman(int64_t id, int tid, int star = 1, int level = 0, int locked = 0) {
    return {.id = id, .tid = tid, .level = level, .exp = 0, .star = star, .is_lock = locked};
}

class TalismanModel : public GameTest {
protected:
    void hold(std::vector<ItemRecord> items) { Game.toolDB->onProtocol(s2c_item_list{.item_list = std::move(items)}); }
    // Keeps the model's own order, so comparing with ids() checks the sorting as well as the
    // contents.
    std::vector<int64_t> ids() const {
        std::vector<int64_t> shown;
        for (const TalismanData& each : model.getTailsmanList()) shown.push_back(each.id);
        return shown;
    }
    // No test closes a reveal, so a later count still includes the earlier ones.
    size_t reveals() { return player.matches("GetNewTalismanUI").size(); }

    // Bound while the fixture is constructed, so the base class must have set up Game.talismanDB
    // by then.
    TalismanDB& model = *Game.talismanDB;
};

TEST_F(TalismanModel, AListRebuildsTheModelAndARefusalLeavesIt) {
    // The bell is among the owned templates without a talisman of its own: having owned one once
    // and holding one now are separate questions.
    model.handleTalismanList({.tals = {talisman(1, kMirror), talisman(2, kSeal, 5, 50)},
                              .owned_tids = {kMirror, kSeal, kBell},
                              .tal_max_num = 50});
    EXPECT_EQ(ids(), (std::vector<int64_t>{1, 2}));
    EXPECT_TRUE(model.isOwnedTid(kBell));
    EXPECT_FALSE(model.existTidTalisman(kBell));
    EXPECT_EQ(model.getTailsmanDataById(2)->max_level, 50);

    // A non-zero code arrives with empty fields, which must not be taken for an account without
    // talismans.
    model.handleTalismanList({.code = 11061});
    EXPECT_EQ(ids(), (std::vector<int64_t>{1, 2})) << "a refused list is no empty list";
    EXPECT_EQ(model.getMaxNum(), 50);

    // An accepted list replaces everything, the owned templates too: the mirror is forgotten
    // because this list does not name it.
    model.handleTalismanList({.owned_tids = {kBell}, .tal_max_num = 60});
    EXPECT_TRUE(ids().empty());
    EXPECT_TRUE(model.isOwnedTid(kBell) && !model.isOwnedTid(kMirror));
    EXPECT_EQ(model.getMaxNum(), 60);
}

TEST_F(TalismanModel, OnlyTheFirstOfATemplateNeverOwnedIsRevealed) {
    model.handleTalismanList({.tals = {talisman(1, kMirror)}, .owned_tids = {kMirror}});
    // Talisman 2 is the first bell and 5 the first seal, so two are revealed. Talisman 3 repeats a
    // template from the same message and 4 one from the list. Each of the four still gets its
    // toast.
    model.handleNewTalismans(
        {.source = toInt(E_SOURCE::SHOP_BUY),
         .tals = {talisman(2, kBell), talisman(3, kBell), talisman(4, kMirror), talisman(5, kSeal)}});
    EXPECT_EQ(reveals(), 2u);
    EXPECT_EQ(ids(), (std::vector<int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(toasts().size(), 4u);

    model.handleNewTalismans({.source = toInt(E_SOURCE::ACK_DUP), .tals = {talisman(6, kSeal)}});
    EXPECT_EQ(toasts().size(), 4u) << "a battle's gains are shown by its own screen";
    EXPECT_EQ(reveals(), 2u);
    EXPECT_EQ(model.getMaxNum(), 0) << "nothing but a list sets the capacity";
}

TEST_F(TalismanModel, AnUpdateDeletesFirstAndReplacesEverywhere) {
    model.handleTalismanList({.tals = {talisman(1, kMirror), talisman(2, kSeal), talisman(3, kSeal)}});
    // Id 99 is not held and is passed over. Talisman 2 keeps its place in the list while its star,
    // level and lock change.
    model.handleTalismanUpdate({.del_ids = {3, 99}, .tals = {talisman(2, kSeal, 2, 12, 1)}});
    EXPECT_EQ(ids(), (std::vector<int64_t>{1, 2}));
    const TalismanData& changed = *model.getTailsmanDataById(2);
    EXPECT_EQ(std::tuple(changed.star, changed.level, changed.is_lock), std::tuple(2, 12, true));
    // The lookup by id and the list must both show the new record, or screens reading one of them
    // would show old stars.
    EXPECT_EQ(model.getTailsmanList()[1].star, 2);
    EXPECT_EQ(model.getTalismanIdsByIdAndStar(kSeal, 2), std::vector<int64_t>{}) << "it is locked";
    EXPECT_EQ(model.getMaxPowerTalismanByTid(kSeal)->id, 2);

    // With a non-zero code even the deletions are ignored.
    model.handleTalismanUpdate({.code = 1, .del_ids = {1}});
    EXPECT_TRUE(model.getTailsmanDataById(1));
}

TEST_F(TalismanModel, RecordsOfOthersAndPreviewsAreBuiltAlike) {
    // A record that names only its template reads as level 0 and star 1, and as locked.
    const TalismanData plain = model.parseTalismanData({.tid = kSeal});
    EXPECT_EQ(std::tuple(plain.level, plain.star, plain.is_lock, plain.is_deploy, plain.t_soul_level),
              std::tuple(0, 1, true, false, 0));
    EXPECT_EQ(plain.power, TalismanRules::getTalismanPower(kSeal, 1, 0, {}));
    // No bell is held here, so the answer is a preview with id 0 at the highest star and level.
    const TalismanData grown = *model.getMaxPowerTalismanByTid(kBell);
    EXPECT_EQ(std::tuple(grown.id, grown.star, grown.level), std::tuple(int64_t(0), 10, 200));
    EXPECT_FALSE(model.parseMaxTalismanDataByTid(0));
    EXPECT_EQ(TalismanDB::getPosName(4), "<nil pos>");
    EXPECT_FALSE(model.checkTalismanRed(grown)) << "a record without an id has no red dot";
}

TEST_F(TalismanModel, ASoulLevelBeyondTheTablesTypesActivatesEachOfThemAndNoneBeyond) {
    constexpr int kTower = 6014;  // three cells a soul type
    // The level is clamped at both ends: INT_MAX comes down to the number of soul types and -1
    // comes up to 0, where no listed cell may be active.
    for (const auto& [level, active] : {std::pair(INT_MAX, TalismanRules::kSoulTypes), std::pair(-1, 0)}) {
        const TalismanData soul = model.parseTalismanData({.id = 7, .tid = kTower, .star = 1, .t_soul_level = level});
        EXPECT_EQ(soul.t_soul_level, active) << level;
        for (const auto& [type, cells] : soul.type_soul_list) {
            for (const SoulCellData& cell : cells) EXPECT_EQ(cell.isActive, type <= active) << level << " " << type;
        }
    }
}

TEST_F(TalismanModel, SortingPutsHigherQualityLevelAndIdFirst) {
    model.handleTalismanList(
        {.tals = {talisman(1, kMirror, 1, 9), talisman(2, kSeal), talisman(3, kSeal, 1, 4), talisman(4, kSeal, 1, 4)}});
    // This call sorts the stored list as it looks for the first, so it has to come before ids().
    // Talismans 3 and 4 tie on quality and level, and the higher id wins; the mirror's level 9
    // does not lift it over a level 0 seal.
    EXPECT_EQ(model.getFirstOpendTalisman()->id, 4);
    EXPECT_EQ(ids(), (std::vector<int64_t>{4, 3, 2, 1})) << "the list itself is sorted";
}

TEST_F(TalismanModel, StarMaterialsAreCountedOnceAndNeverTheTalismanItself) {
    // From star 5 the seal needs level 50, 8 star items, one star 1 talisman of its own template
    // and one more star 1 talisman, which may be of another template.
    TalismanStarConfig.substitute(R"({"id": 1, "max_streng": 10}
                                     {"id": 5, "max_streng": 50, "star_base_cost": 8, "star_cost": [[2, 1, 1], [1, 1, 1]]})");
    hold({{1, 10286, 8}});  // the common star item of the seal's position and quality
    model.handleTalismanList({.tals = {talisman(1, kSeal, 5, 50), talisman(2, kSeal), talisman(3, kSeal, 1, 0, 1)}});
    // Looks the talisman up on each call, because the list grows between the checks and an older
    // reference might no longer hold.
    const auto red = [this] { return model.checkUpgradeStarRed(*model.getTailsmanDataById(1)); };
    EXPECT_FALSE(red()) << "the same-template talisman is taken by the first row, the locked one by none";
    model.handleNewTalismans({.source = toInt(E_SOURCE::ACK_DUP), .tals = {talisman(4, kMirror)}});
    EXPECT_TRUE(red());
    // The second argument stands in for the number of star items in the bag: 7 is one short of the
    // 8 needed.
    EXPECT_FALSE(model.checkUpgradeStarRed(*model.getTailsmanDataById(1), 7)) << "too few star items";
    EXPECT_FALSE(model.checkUpgradeStarRed(*model.getTailsmanDataById(2))) << "below its strengthen cap";
    EXPECT_TRUE(TalismanDB::checkIsCanUpgradeStar(*model.getTailsmanDataById(1)).first);
}

TEST_F(TalismanModel, ChipsShowWhereATalismanCanBeCombined) {
    // Twenty of these chips make a talisman, so 19 sit just below the limit.
    hold({{1, 18012, 19}});
    EXPECT_FALSE(model.checkHasTalismanCanCombine());
    hold({{1, 18012, 20}});
    // The argument narrows the check: 1 takes in this chip and 2 does not.
    EXPECT_TRUE(model.checkHasTalismanCanCombine(1) && model.checkTalismanAllRed());
    EXPECT_FALSE(model.checkHasTalismanCanCombine(2));
    // Souls are closed before the player's data, whatever the mode.
    const TalismanData tower = model.parseTalismanData({.id = 9, .tid = 6014, .star = 10});
    for (const int mode : {0, 1, 2}) EXPECT_FALSE(TalismanDB::checkSoulRed(tower, mode));
}

}  // namespace

namespace {

TEST_F(TalismanModel, OnlyWorldMapTeamsOtherThanTheDefenceDeployATalisman) {
    // Enough strengthening items for the next level, so that a missing red dot below is not for
    // want of them.
    hold({{1, TalismanRules::LevelUpItemId, 1000}});
    model.handleTalismanList({.tals = {talisman(1, kMirror), talisman(2, kSeal), talisman(3, kBell)}});
    // Slot 0 is empty and 99 belongs to no held talisman; neither may stop talisman 1 from being
    // marked.
    Game.deployDB->setDeploySLGList(2, {.talisman_list = {1, 0, 99}});
    Game.deployDB->setDeploySLGList(SlgBaseCom::getDefTeamId(), {.talisman_list = {2, 0, 0}});
    // Both teams must be set before this call, which carries their slots over to the talismans.
    model.updateTalismanDeployStatusByDeployData();

    EXPECT_EQ(model.getTalismanDeployType(1), 2);
    EXPECT_FALSE(model.getTalismanDeployType(2)) << "the defence team";
    EXPECT_FALSE(model.getTalismanDeployType(99)) << "a foreign id";
    EXPECT_TRUE(model.getTailsmanDataById(1)->is_deploy && !model.getTailsmanDataById(2)->is_deploy);
    // By quality alone the seal would stand before the mirror, so deployment outweighs quality.
    EXPECT_EQ(model.getFirstOpendTalisman()->id, 1) << "deployed ones come first";

    // Strengthening shows only on a deployed talisman, and never at the top level.
    EXPECT_TRUE(TalismanDB::checkUpgradeRed(*model.getTailsmanDataById(1)));
    EXPECT_FALSE(TalismanDB::checkUpgradeRed(*model.getTailsmanDataById(2)));
    EXPECT_FALSE(TalismanDB::checkUpgradeRed(model.parseTalismanData({.id = 1, .tid = kMirror, .level = 200})));
    // Experience at the bottom of its type leaves more to pay than any bag holds, as the server counts it.
    TalismanData drained = *model.getTailsmanDataById(1);
    // Subtracting this from a level's cost would overflow, so the amount still to pay has to stop
    // at the top of its type.
    drained.exp = INT64_MIN;
    EXPECT_FALSE(TalismanDB::checkUpgradeRed(drained));
    EXPECT_TRUE(model.checkTalismanRed(*model.getTailsmanDataById(1)));
    EXPECT_FALSE(model.checkTalismanRed(*model.getTailsmanDataById(2)));
    EXPECT_EQ(model.getTalismanIdsByIdAndStar(kMirror, 1), std::vector<int64_t>{}) << "a deployed one is no material";
}

}  // namespace
