#include <cfloat>
#include <climits>

#include <gmock/gmock.h>

#include "config/ItemConfig.h"
#include "config/LineUpPower.h"
#include "config/TalismanRules.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/art/ArtSource.h"
#include "engine/core/Error.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"
#include "ui/talisman/TalismanDB.h"

namespace {

using Rule = TalismanRules;
using TalismanTables = EngineTest;
using enum E_FIGHT_ATTR;

constexpr int kMirror = 6011;  // position 1, quality 1, strengthened as a master
constexpr int kTower = 6014;   // position 1, quality 4: three cells a soul type
constexpr int kSeal = 6013;
constexpr AttrTriple kStardust{E_CURRENCY_ATTR::TALISMAN_XINCHEN};

TEST_F(TalismanTables, EveryTalismanHasItsRowsItemsAndPictures) {
    installArt();
    std::set<std::pair<int, int>> kinds;
    for (const BaseTalismanRow& row : BaseTalismanConfig) {
        SCOPED_TRACE(row.id);
        kinds.insert({row.pos, toInt(row.quality)});
        EXPECT_TRUE(SkeletonTemplate::exists(row.spinePath()));
        if (!row.ex_spine_ani.empty()) EXPECT_TRUE(SkeletonTemplate::exists(row.exSpinePath()));
        EXPECT_EQ(ItemConfig.at(row.item_id).effect_param.at(0).subtype, row.id);
        EXPECT_EQ(ItemConfig.at(row.chip_id).chip_compose.target.subtype, row.item_id);
        for (int level = 0; level <= Rule::MaxStrengLv; ++level)
            ASSERT_TRUE(TalismanAttrConfig.contains(row.id * 1000 + level));
        for (int star = 1; star <= Rule::MaxStartLv; ++star) {
            EXPECT_NE(Rule::getSkillId(row.id, star), 0);
            EXPECT_TRUE(files().isFileExist(formatText("uires/icon/skill/%s.png", row.id)));
        }
        EXPECT_EQ(row.decom_value.size(), size_t(Rule::MaxStartLv));
    }
    EXPECT_EQ(kinds.size(), 15u) << "every position has every quality";
}

TEST_F(TalismanTables, StarsAddUpAndTheirMaterialsComeSameTemplateFirst) {
    // Star 1 gives the main attribute alone, star 3 adds a second, star 6 the first line-up percentage.
    EXPECT_EQ(Rule::getExAttrList(kSeal, 1).size(), 1u);
    EXPECT_EQ(Rule::getExAttrList(kSeal, 3).size(), 2u);
    EXPECT_TRUE(Rule::getExAttrPercentList(kSeal, 5).empty());
    EXPECT_EQ(Rule::getExAttrPercentList(kSeal, 6).size(), 1u);
    // Every later star lists the percentage again, so that it is carried up to star 10.
    EXPECT_EQ(Rule::getExAttrPercentList(kSeal, 7), Rule::getExAttrPercentList(kSeal, 6));
    EXPECT_EQ(Rule::getExAttrPercentList(kSeal, 10).at(0).num, 300 + 200 + 500);
    // The first sword as the game ships it: health 4 × 600 + 5 × 1900, rage 8 × 5, attack 200 + 300 + 300 + 350.
    EXPECT_TRUE(Rule::getExAttrList(3001, 1).empty());
    EXPECT_EQ(Rule::getExAttrList(3001, 10), (TalismanAttrList{{E_ROLE_ATTR_TYPE::FIGHT, 0, 4 * 600 + 5 * 1900},
                                                               {E_ROLE_ATTR_TYPE::FIGHT, 12, 8 * 5}}));
    EXPECT_EQ(Rule::getExAttrPercentList(3001, 10).at(0).num, 200 + 300 + 300 + 350);
    // Its skills name their star: 3001000 at star 1 ... 3001401 at star 10.
    EXPECT_EQ(TalismanSkillStarMap->at(3001000).star, 1);
    EXPECT_EQ(TalismanSkillStarMap->at(3001001).star, 6);
    EXPECT_EQ(TalismanSkillStarMap->at(3001401).id, 3001);
    EXPECT_EQ(TalismanSkillStarMap->at(3001401).star, 10);

    // Template 1's stars: the first two as given, each later one adding 1 attack, and the star left out of the text.
    const auto stars = [](const std::string& first, const std::string& second, int without = 0) {
        std::string text;
        for (int star = 1; star <= Rule::MaxStartLv; ++star) {
            if (star == without) continue;
            text += star == 1   ? first
                    : star == 2 ? second
                                : formatText(R"({"id": %s, "ex_attr": [[2, 1, 1]]})", 1000 + star);
            text += "\n";
        }
        return text;
    };
    TalismanExAttrConfig.substitute(
        stars(R"({"id": 1001, "ex_attr": [[2, 1, 10]], "skill_id": 7})",
              R"({"id": 1002, "ex_attr": [[2, 1, 5], [2, 5, 3]], "ex_attr_percent": [[2, 1, 300]]})"));
    EXPECT_EQ(Rule::getExAttrList(1, 2),
              (TalismanAttrList{{E_ROLE_ATTR_TYPE::FIGHT, 1, 15}, {E_ROLE_ATTR_TYPE::FIGHT, 5, 3}}));
    EXPECT_EQ(Rule::getExAttrPercentList(1, 2).size(), 1u);
    EXPECT_EQ(Rule::getExAttrList(1, 10), (TalismanAttrList{{E_ROLE_ATTR_TYPE::FIGHT, 1, 15 + 8}}))
        << "an attribute that a star does not name again is not carried";
    TalismanExAttrConfig.substitute(
        stars(R"({"id": 1001, "ex_attr": [[2, 1, 10], [2, 0, 7]]})", R"({"id": 1002, "ex_attr": [[2, 1, 5]]})"));
    EXPECT_EQ(Rule::getExAttrList(1, 2), (TalismanAttrList{{E_ROLE_ATTR_TYPE::FIGHT, 1, 15}}));
    // A star left out would leave every star above it with wrong totals, so the load stops and names it.
    for (const int missing : {1, 3, Rule::MaxStartLv}) {
        TalismanExAttrConfig.substitute(
            stars(R"({"id": 1001, "ex_attr": [[2, 1, 10]]})", R"({"id": 1002, "ex_attr": [[2, 1, 5]]})", missing));
        try {
            TalismanExAttrConfig.load();
            ADD_FAILURE() << "star " << missing << " is missing, and the load went on";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(formatText("talisman 1 has no row for star %s", missing)));
        }
    }

    TalismanStarConfig.substitute(R"({"id": 4, "max_streng": 50, "star_cost": [[1, 2, 1], [2, 1, 1], [1, 3, 2]]})");
    EXPECT_EQ(Rule::getMaterialList(kSeal, 4), (std::vector<TalismanStarMaterial>{{2, 1, 1}, {1, 3, 2}, {1, 2, 1}}));
}

TEST_F(TalismanTables, TheStarsAboveOneAreThoseOfTheTablesWhereverItStands) {
    const auto stars = [](int star) {
        std::vector<int> above;
        for (const int each : Rule::starsAbove(star)) above.push_back(each);
        return above;
    };
    EXPECT_EQ(stars(7), (std::vector{8, 9, 10}));
    EXPECT_EQ(stars(Rule::MaxStartLv), std::vector<int>{});
    EXPECT_EQ(stars(INT_MAX), std::vector<int>{});
    // A star below the first, however far below, has every star of the tables above it, and no more.
    EXPECT_EQ(stars(0), stars(INT_MIN));
    EXPECT_EQ(stars(INT_MIN), (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(TalismanTables, APositionOrTalismanBeyondTheTablesReadsNoOtherRow) {
    // 42949673 × 100 and 4294968 × 1000 pass 2^32 by 4 and by 704: kept in 32 bits, the keys would come round to
    // those of the first rows.
    EXPECT_EQ(Rule::maxStreng(1, 5), 50);
    EXPECT_EQ(Rule::maxStreng(42949674, 1), 0);
    EXPECT_EQ(Rule::getSkillId(3001, 2), 3001100);
    EXPECT_EQ(Rule::getSkillId(4294968, 3001002 - 704), 0);
    // An upper hand beyond what a count holds is the most that it holds.
    EXPECT_EQ(lineUpUpperHand(DBL_MAX, {}), INT64_MAX);
}

TEST_F(TalismanTables, StrengthenExperienceIsCountedFromLevelZero) {
    EXPECT_EQ(Rule::streng_cost(1, 0, 0), 18);
    EXPECT_EQ(Rule::streng_cost(1, 0, 1), 54);
    EXPECT_EQ((std::pair(Rule::streng_cost(1, 0, 2), Rule::streng_cost(1, 0, 30))),
              std::pair(int64_t(96), int64_t(6133)));
    EXPECT_EQ(Rule::pre_streng_cost(1, 0, 0), 0);
    EXPECT_EQ(Rule::streng_cost(1, 0, -1), 0);
    // A main talisman (master mark 0) of quality 1 leaves level 0 at 18 and level 1 at 54; a side one at 27 and 81.
    EXPECT_EQ(Rule::streng_cost(1, 1, 1), 81);
    EXPECT_EQ(Rule::strengthen(kMirror, 0, 0, 53, 10), std::pair(1, int64_t(53)));
    EXPECT_EQ(Rule::strengthen(kMirror, 0, 0, 54, 10), std::pair(2, int64_t(54)));
    EXPECT_EQ(Rule::itemsToNextLevel(kMirror, 1, 53), 1);
    // Experience at the ends of its type, and a level at the bottom of its own, which decomposes as level 0.
    EXPECT_EQ(Rule::itemsToNextLevel(kMirror, 1, INT64_MIN), INT64_MAX);
    EXPECT_EQ(Rule::itemsToNextLevel(kMirror, 1, INT64_MAX), 0);
    EXPECT_EQ(Rule::decomposeAward({{.tid = kMirror, .level = INT_MIN}}), Rule::decomposeAward({{.tid = kMirror}}));
    // The cap of the star holds however much is paid.
    EXPECT_EQ(Rule::strengthen(kMirror, 9, 0, 1'000'000, 10).first, 10);
}

TEST_F(TalismanTables, TheFirstOfTheLowestCellsCarriesTheTypesExperience) {
    const TypeSoulList souls =
        Rule::parseSoulList({{.type = 2, .idx_1 = 3, .idx_2 = 1, .idx_3 = 1, .exp = 40}}, 1, kTower);
    ASSERT_EQ(souls.size(), 5u);
    const std::vector<SoulCellData>& cells = souls.at(2);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ((std::vector<int64_t>{cells[0].exp, cells[1].exp, cells[2].exp}), (std::vector<int64_t>{0, 40, 0}));
    EXPECT_EQ(cells[0].id, 2 * 1000 + 1 * 100 + 3);
    EXPECT_FALSE(cells[0].isActive) << "type 2 is beyond the soul level";
    EXPECT_TRUE(souls.at(1).at(2).isActive);
    EXPECT_EQ(souls.at(5).at(2).id, 5 * 1000 + 3 * 100);
    // The lowest quality has no cells, and only the types that the server names appear.
    EXPECT_EQ(Rule::parseSoulList({{.type = 1}}, 1, kMirror), (TypeSoulList{{1, {}}}));
}

TEST_F(TalismanTables, SoulsAtTheEdgesOfTheirNumbersKeepToTheTablesTypesAndLevels) {
    const TypeSoulList souls =
        Rule::parseSoulList({{.type = INT_MAX, .idx_1 = 1},
                             {.type = -1, .idx_1 = 1},
                             {.type = 0, .idx_1 = 1},
                             {.type = 1, .idx_1 = INT_MAX, .idx_2 = -1, .idx_3 = INT_MIN, .exp = 7}},
                            INT_MAX, kTower);
    std::vector<int> types;
    for (const auto& [type, cells] : souls) types.push_back(type);
    EXPECT_EQ(types, TalismanSoulTypeConfig.getIds());
    const std::vector<SoulCellData>& cells = souls.at(1);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ((std::vector<int>{cells[0].lv, cells[1].lv, cells[2].lv}), (std::vector<int>{Rule::MaxSoulLv, 0, 0}));
    EXPECT_EQ(cells[0].id, 1 * 1000 + 1 * 100 + Rule::MaxSoulLv);
    EXPECT_EQ(cells[1].exp, 7);
    // What the cells were paid counts no level beyond the last.
    EXPECT_EQ(Rule::getSoulUpgradeAllCost(kTower, {{.type = 1, .idx_1 = INT_MAX, .idx_2 = INT_MIN}}),
              Rule::getSoulUpgradeAllCost(kTower, {{.type = 1, .idx_1 = Rule::MaxSoulLv}}));
    EXPECT_TRUE(Rule::getSoulUpgradeAllCost(kTower, {{.type = INT_MAX, .idx_1 = 5, .exp = 9}}).empty());
}

TEST_F(TalismanTables, ANumberBeyondItsPlaceInARowsKeyFindsNoOtherRow) {
    // Each of these would otherwise name a row of the next position, template, quality or star.
    EXPECT_GT(Rule::maxStreng(2, 1), 0);
    EXPECT_GT(Rule::streng_cost(1, 1, 0), 0);
    const std::pair<const char*, int64_t> lookups[] = {
        {"star 101", Rule::maxStreng(1, 101)},
        {"star -99", Rule::maxStreng(2, -99)},
        {"star at the top", Rule::maxStreng(1, INT_MAX)},
        {"level 1000", Rule::streng_cost(1, 0, 1000)},
        {"level at the top", Rule::streng_cost(1, 0, INT_MAX)},
        {"ex star 1001", int64_t(Rule::getExAttrList(kSeal - 1, 1001).size())},
        {"ex star at the top", int64_t(Rule::getExAttrList(kSeal, INT_MAX).size())},
        {"skill star at the top", Rule::getSkillId(kSeal, INT_MAX)},
        {"level 1001", int64_t(Rule::getBaseAttrListByLevel(kSeal - 1, 1001).size())},
        {"master type 11", Rule::getActivedSoulMasterId(1, 11, 100)},
        {"master type at the top", Rule::getActivedSoulMasterId(1, INT_MAX, 100)},
    };
    for (const auto& [what, found] : lookups) EXPECT_EQ(found, 0) << what;
}

TEST_F(TalismanTables, AMasterRaisesSoulAttributesWithoutRounding) {
    const int level = 80;
    const TypeSoulList souls =
        Rule::parseSoulList({{.type = 1, .idx_1 = 4, .idx_2 = 3, .idx_3 = 3}, {.type = 2, .idx_1 = 1}}, 1, kTower);
    const TalismanAttrList attrs = Rule::getSoulAttrList(kTower, level, souls);
    const TalismanAttrList base = Rule::getBaseAttrListByLevel(kTower, level);
    // Cells of 86, 57 and 57 attack, raised by a tenth; the first step takes no share of the strengthen attributes.
    ASSERT_EQ(attrs.size(), 5u) << "type 2 is not active";
    EXPECT_DOUBLE_EQ(attrs[0].num, 86 * 1.1);
    EXPECT_DOUBLE_EQ(attrs[1].num, 57 * 1.1);
    EXPECT_DOUBLE_EQ(attrs[3].num, 0);

    EXPECT_EQ(Rule::getActivedSoulMasterId(1, 1, 5), 0);
    EXPECT_EQ(Rule::getActivedSoulMasterId(1, 1, 17), 102);
    EXPECT_EQ(Rule::getActivedSoulMasterId(1, 1, 99), 105);
    EXPECT_GT(Rule::getTalismanPower(kTower, 7, level, souls), Rule::getTalismanPower(kTower, 7, level, {}));

    // A step that takes 5 % of the strengthen attributes and has an attribute of its own.
    TalismanSoulMasterConfig.substitute(
        R"({"id": 101, "min_level": 6, "attr_page": 1000, "strengthen_attr_percent": 500, "attrs": [[2, 1, 40]]})");
    const TalismanAttrList shared = Rule::getSoulAttrList(kTower, level, souls);
    ASSERT_EQ(shared.size(), 6u);
    EXPECT_DOUBLE_EQ(shared[3].num, base[0].num * 0.05);
    EXPECT_DOUBLE_EQ(shared[4].num, base[1].num * 0.05);
    EXPECT_EQ(shared[5], (TalismanAttr{E_ROLE_ATTR_TYPE::FIGHT, toInt(ATK), 40}));
}

TEST_F(TalismanTables, ASoulTypesLevelTotalStaysAtTheTopOfItsTypeAndNamesTheLastMaster) {
    const TypeSoulList shipped = Rule::parseSoulList({{.type = 1, .idx_1 = 4, .idx_2 = 3, .idx_3 = 3}}, 1, kTower);
    const auto withLevels = [&](std::vector<int> levels, bool active = true) {
        TypeSoulList souls = shipped;
        for (size_t cell = 0; cell < levels.size(); ++cell) {
            souls.at(1).at(cell).lv = levels[cell];
            souls.at(1).at(cell).isActive = active;
        }
        return souls;
    };
    const TypeSoulList highest = withLevels({33, 33, 33});
    const struct {
        std::vector<int> levels;
        int total, master;
    } cases[] = {{{33, 33, 33}, 99, 105},
                 {{INT_MAX, INT_MAX, INT_MAX}, INT_MAX, 105},
                 {{INT_MAX, 1, 0}, INT_MAX, 105},
                 {{INT_MIN, INT_MIN, 0}, INT_MIN, 0}};
    for (const auto& each : cases) {
        const TypeSoulList souls = withLevels(each.levels);
        EXPECT_EQ(Rule::soulLevels(souls.at(1)), each.total) << each.levels[0];
        EXPECT_EQ(Rule::activeSoulLevels(souls.at(1)), each.total) << each.levels[0];
        TalismanData talisman{.pos = 1};
        talisman.type_soul_list = souls;
        EXPECT_EQ(TalismanDB::getSoulMasterId(talisman, 1), each.master) << each.levels[0];
        if (each.master == 105)
            EXPECT_EQ(Rule::getSoulAttrList(kTower, 80, souls), Rule::getSoulAttrList(kTower, 80, highest))
                << each.levels[0];
    }
    EXPECT_EQ(Rule::activeSoulLevels(withLevels({INT_MAX, INT_MAX, INT_MAX}, false).at(1)), std::nullopt);
}

TEST_F(TalismanTables, APlainTalismansPowerIsThatOfItsLevelAndStarRows) {
    const TalismanAttrSet attrs = Rule::getAttrList(kSeal, 1, 0, {});
    EXPECT_TRUE(attrs.soul_attr_list.empty());
    EXPECT_EQ(Rule::getTalismanPower(kSeal, 1, 0, {}),
              Rule::powerOf({Rule::getBaseAttrListByLevel(kSeal, 0), Rule::getExAttrList(kSeal, 1), {}}));
    EXPECT_GT(Rule::getTalismanPower(kSeal, 1, 0, {}), 0);
}

TEST_F(TalismanTables, DecomposingAndResettingReturnWhatWasPutIn) {
    const TalismanWireRecord strengthened{.id = 1, .tid = kMirror, .level = 2, .exp = 100, .star = 1};
    EXPECT_EQ(Rule::decomposeAward({strengthened, {.id = 2, .tid = kMirror}}),
              (AttrList{kStardust.withNum(20), AttrTriple::item(Rule::LevelUpItemId, Rule::streng_cost(1, 0, 1))}));

    // A position-1 talisman at star 7: one card for star 5 and two for star 6; 1 + 2 + 4 + 6 + 8 + 10 star items.
    const TalismanWireRecord starred{.id = 3, .tid = kSeal, .level = 60, .exp = 500, .star = 7};
    EXPECT_EQ(Rule::resetAward(starred), (AttrList{AttrTriple::item(16013, 3), AttrTriple::item(10286, 31),
                                                   AttrTriple::item(Rule::LevelUpItemId, 500)}));

    // A star beyond the table's last counts as the last; none below the first pays anything.
    const int highest = Rule::MaxStartLv;
    for (const TalismanStarRow& row : TalismanStarConfig) EXPECT_LE(row.id % 100, highest) << row.id;
    const TalismanWireRecord full{.id = 4, .tid = kSeal, .star = highest};
    for (const int star : {highest + 1, INT_MAX})
        EXPECT_EQ(Rule::resetAward({.id = 4, .tid = kSeal, .star = star}), Rule::resetAward(full)) << star;
    for (const int star : {0, -1, INT_MIN})
        EXPECT_TRUE(Rule::resetAward({.id = 4, .tid = kSeal, .star = star}).empty());

    // Souls: every level paid below each cell's level, and the experience towards the lowest one.
    const std::vector<SoulWireEntry> souls{{.type = 1, .idx_1 = 2, .idx_2 = 1, .idx_3 = 1, .exp = 5}};
    const int64_t paid = (1 + 2) + 1 + 1 + 5;
    EXPECT_EQ(Rule::getSoulUpgradeAllCost(kTower, souls), (AttrList{AttrTriple::item(10307, paid)}));
}

TEST_F(TalismanTables, WhatSoulsAtTheTopOfTheirExperienceWerePaidIsTheMostAnAmountHolds) {
    // Gold and wood souls are both paid in the same item, so their experience adds up.
    const std::vector<SoulWireEntry> souls{{.type = 1, .idx_1 = 2, .exp = INT64_MAX}, {.type = 2, .exp = INT64_MAX}};
    const AttrList paid{AttrTriple::item(10307, INT64_MAX)};
    EXPECT_EQ(Rule::getSoulUpgradeAllCost(kTower, souls), paid);
    const TalismanWireRecord talisman{.id = 5, .tid = kTower, .star = 1, .t_soul_list = souls};
    EXPECT_THAT(Rule::decomposeAward({talisman}), testing::Contains(paid.front()));
    EXPECT_THAT(Rule::resetAward(talisman), testing::Contains(paid.front()));
}

}  // namespace
