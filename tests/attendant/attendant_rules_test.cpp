/*
 * Checks the attendant, talisman, conversion and pellet tables against one another, then the
 * arithmetic that AttendantRules, PelletRules and AttendantDB do on them. The first tests walk the
 * rows and look up the ids they name, with the row's id traced so that a failure tells which row
 * broke. The later ones call the rules directly with small records built in place and compare the
 * results with fixed numbers, including levels, experience and holes at the ends of their types.
 * No screen is opened and no player logs in.
 */
#include <climits>

#include "config/AttendantRules.h"
#include "config/BaseTalismanConfig.h"
#include "config/DhConfig.h"
#include "config/ItemConfig.h"
#include "config/PelletRules.h"
#include "config/SkillConfig.h"
#include "config/SmeltConfig.h"
#include "engine/art/ArtSource.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"
#include "ui/attendant/AttendantDB.h"

namespace {

using enum E_FIGHT_ATTR;
using Rule = AttendantRules;
using AttendantTables = EngineTest;

// Fills the holes from 1 upward without gaps, so the position in the list decides the page: with
// five holes to a page, a sixth quality lands on page 2. The hole's number is taken before the
// insertion, since indexing the map adds the entry and changes its size.
Pellets pelletsOf(std::initializer_list<int> qualities, int percent = 50) {
    Pellets pellets;
    for (const int quality : qualities) {
        const int hole = int(pellets.size()) + 1;
        pellets[hole] = {hole, quality, percent};
    }
    return pellets;
}

// The art is installed before the loop because the checks on pictures and voices look for real
// files. The names go into a set, so two collectible attendants with the same name make the count
// fall short of 61.
TEST_F(AttendantTables, EveryCollectibleHasItsRowsItemsPicturesAndVoice) {
    installArt();
    std::set<std::string> names;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(files().isFileExist(row.iconPath()) && files().isFileExist(row.figurePath()));
        for (const int skin : Rule::getSkinList(row.id)) EXPECT_TRUE(AttendantSkinConfig.contains(skin));
        // Rows that cannot be collected need only their pictures and skins; chips, voice,
        // breakthroughs and the rest are asked of collectible ones alone.
        if (!row.isCollectible()) continue;
        names.insert(row.name);
        EXPECT_TRUE(files().isFileExist(row.soundPath()));
        EXPECT_TRUE(AttAtlasConfig.contains(row.id));
        EXPECT_TRUE(AttendantTypeMap->checkAttType(row.id, toInt(row.race)));
        EXPECT_TRUE(AttInnerPelletConfig.contains(PelletRules::getPelletKey(row.inner_pellet_type, 100)));
        // The chip must lead back to its own attendant: what it composes is the card that this row
        // names.
        EXPECT_EQ(ItemConfig.at(row.chip_id).chip_compose.target.subtype, row.card_param.card_id);
        EXPECT_TRUE(ItemConfig.contains(row.recruit_cost.at(0).subtype));
        for (int step = 0; step <= Rule::kLastBreachStep; ++step) {
            const BreachRow& breach = BreachConfig.at(Rule::getBreachConfigID(row.id, step));
            // A limit of 0 names no row, so it is exempt from the lookup.
            EXPECT_TRUE(breach.dh_limit == 0 || DhConfig.contains(breach.dh_limit));
            EXPECT_TRUE(
                files().isFileExist(SkillConfig.at(Rule::skillAfterSteps(row.id, row.skill, 1, step)).iconPath()));
            for (const AttrTriple& cost : breach.consume) {
                // Silver is a currency and has no item row; other costs must be items.
                EXPECT_TRUE(cost.is(E_CURRENCY_ATTR::SILVER) || ItemConfig.contains(cost.subtype));
            }
        }
    }
    EXPECT_EQ(names.size(), 61u);
    EXPECT_FALSE(AttendantTypeMap->checkAttType(2101, 1) || AttendantTypeMap->checkAttType(11, 1));
}

// An empty talisman list fails by itself, because the loop over it would otherwise pass without
// checking anything.
TEST_F(AttendantTables, RecommendedLineUpsNameAttendantsAndTalismansThatExist) {
    for (const AttLineupRow& row : AttLineupConfig) {
        SCOPED_TRACE(row.id);
        for (const int tid : row.attendant) EXPECT_TRUE(BaseAttendantConfig.contains(tid));
        EXPECT_FALSE(row.talisman.empty());
        for (const int tid : row.talisman) EXPECT_TRUE(BaseTalismanConfig.contains(tid));
    }
}

TEST_F(AttendantTables, ConversionRecipesNameTheirKindAndMaterialsThatExist) {
    EXPECT_EQ(SmeltConfig.getIds().size(), 6u);
    for (const SmeltRow& row : SmeltConfig) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(SmeltTypeConfig.contains(row.target_type));
        EXPECT_TRUE(ItemConfig.contains(row.target_id.item));
        for (const SmeltItem& material : row.material) EXPECT_TRUE(ItemConfig.contains(material.item));
    }
    EXPECT_EQ(SmeltConfig.at(10103).material.at(0).count, 20);
}

// The expected sums round each part up before adding: 741 × 1.03 is 763.23 and counts as 764, and
// 46 × 100 / 90 is 51.1 and counts as 52. Rounding only the total would give other numbers.
TEST_F(AttendantTables, AnAttributeIsWorkedOutInItsOrder) {
    // DEF 57 at 10 levels, times 1.3 for step 2, and that step's talent of 100.
    EXPECT_EQ(Rule::calcAttr({.tid = 2101, .breach = 2, .level = 10}, DEF, 100, 0), 741 + 100);
    // A rank's 3% go on the main part alone, not on talents or pellets.
    EXPECT_EQ(Rule::calcAttr({.tid = 2101, .breach = 2, .level = 10}, DEF, 3100, 25), 764 + 100 + 25);
    // ATK 46 at 100 / 90 is 52; the sub-star's 43 become 48 at aptitude 90, and 60 with the extra 10.
    EXPECT_EQ(Rule::calcAttr({.tid = 2101, .subStar = 1, .extraAptitude = 10}, ATK, 100, 0), 52 + 60);

    // The made-up row comes last, after the checks that read attendant 2101 from the table.
    BaseAttendantConfig.substitute(R"({"id": 1, "aptitude": 100, "apti_attr": [[5, 1, 7]]})");
    EXPECT_EQ(Rule::getAptiAttrValueByStar(1, ATK, 1, 0), 8) << "the order of the operations shows in the rounding";
}

// Level 1 needs 170, so 20 in hand leaves 150 and 500 leaves 0. With INT64_MIN in hand the
// difference does not fit the type, and INT64_MAX is expected instead of a wrapped number.
TEST_F(AttendantTables, LevelsBreakthroughsAndRebirth) {
    EXPECT_EQ(Rule::getAttendantLevelExp(1), 170);
    EXPECT_EQ(Rule::getAttendantLevelExp(3), 330);
    // Experience at the bottom of its type stays there past a level's threshold.
    EXPECT_EQ(Rule::getCurExp(3, INT64_MIN), INT64_MIN);
    // What a level still lacks is never below nothing, nor past its type at the experience's either end.
    EXPECT_EQ((std::array{Rule::getMissingExp(1, 20), Rule::getMissingExp(1, 500), Rule::getMissingExp(1, INT64_MIN),
                          Rule::getMissingExp(1, INT64_MAX)}),
              (std::array<int64_t, 4>{150, 0, INT64_MAX, 0}));
    EXPECT_EQ(Rule::calcSoldierMax(2101, 35, 1), 440);
    // A step outside the table, such as 99, has a cap of 0.
    EXPECT_EQ((std::array{Rule::levelCapOf(0), Rule::levelCapOf(2), Rule::levelCapOf(99)}), (std::array{10, 20, 0}));
    EXPECT_FALSE(Rule::isNeedToBreach(2101, 0, 4));
    EXPECT_TRUE(Rule::isNeedToBreach(2101, 0, 5));
    EXPECT_FALSE(Rule::isNeedToBreach(2101, 17, 200) || Rule::isNeedToBreach(2101, 18, 200));
    EXPECT_EQ(Rule::getAttendantBreachByLevel(2101, 54), 2);
    EXPECT_EQ(Rule::getAttendantQualityByLevel(2101, 200), 4);

    const auto [gold, silver, souls] = Rule::rebirthTerms(2101, 30, 2);
    EXPECT_EQ((std::array{gold, silver, souls}), (std::array<int64_t, 3>{20, 70000, 240}));
}

// Level 10 opens five holes, while INT_MAX must stop at the last hole of the tables. The last
// check ties the two page calculations together: that hole lies on the last page.
TEST_F(AttendantTables, ALevelBeyondTheTablesOpensNoHoleBeyondTheirLast) {
    AttendantData attendant;
    attendant.level = 10;
    EXPECT_EQ(AttendantDB::getActivateMaxPelletId(attendant), 5);
    attendant.level = INT_MAX;
    EXPECT_EQ(AttendantDB::getActivateMaxPelletId(attendant), PelletRules::lastHole());
    EXPECT_EQ(AttendantDB::getNextSelectedPelletId(attendant), 1);
    EXPECT_EQ(PelletRules::pelletIdToPageAndIdx(PelletRules::lastHole()).page, PelletRules::getPelletMaxPage());
}

TEST_F(AttendantTables, APageHasTheQualityOfItsWorstPelletOnceItIsFull) {
    EXPECT_EQ(PelletRules::pelletIdToPageAndIdx(5), (PelletPlace{1, 5}));
    EXPECT_EQ(PelletRules::pelletIdToPageAndIdx(6), (PelletPlace{2, 1}));
    // A hole that a reply names at either end of its type still has a place, which no page shows.
    EXPECT_EQ(PelletRules::pelletIdToPageAndIdx(INT_MAX), (PelletPlace{429496730, 2}));
    // The place is (id - 1) / 5 + 1 and (id - 1) % 5 + 1, with division toward zero. For INT_MIN
    // the subtraction leaves the range of int, so it needs a wider type: -2147483649 / 5 is
    // -429496729 with remainder -4, hence page -429496728 and index -3.
    EXPECT_EQ(PelletRules::pelletIdToPageAndIdx(INT_MIN), (PelletPlace{-429496728, -3}));
    EXPECT_EQ(PelletRules::pageQuality(pelletsOf({6, 6, 6, 6}), 1), std::nullopt);
    // The first five pellets fill page 1 and their worst is 3; the sixth, of quality 1, is on page
    // 2 and does not count.
    EXPECT_EQ(PelletRules::pageQuality(pelletsOf({6, 6, 5, 6, 3, 1}), 1), 3);
    EXPECT_EQ(PelletRules::pelletScore(pelletsOf({1, 2, 6})), 105);
    EXPECT_EQ(PelletRules::pelletAttrs(1, pelletsOf({4, 4, 4, 4}, 37))[HP], 64);
    EXPECT_EQ(PelletRules::pelletAttrs(1, pelletsOf({4, 4, 4, 4, 4}, 37))[HP], 76);
}

}  // namespace
