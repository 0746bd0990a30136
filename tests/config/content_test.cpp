/*
 * Checks the shipped content itself: that tables load, that ids in one table exist in the table
 * they point to, that pictures exist and that chains of functions end. The tests read the real
 * tables and files and substitute nothing, so a failure points at a row to correct, which most
 * messages name. Expectations inside loops mostly do not stop the test, so one run lists all the
 * bad rows it meets.
 */
#include <sstream>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/AttrTransConfig.h"
#include "config/ConfigCom.h"
#include "config/CultivatedChestConfig.h"
#include "config/DisplayTables.h"
#include "config/DungeonConfig.h"
#include "config/GameSystemConfig.h"
#include "config/LanguageConfig.h"
#include "config/LuckPoolConfig.h"
#include "config/StringTable.h"
#include "engine/art/ArtSource.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"

namespace {

using Content = EngineTest;

TEST_F(Content, EveryTableLoads) {
    for (const ConfigEntry* entry : ConfigCom::entries()) EXPECT_NO_THROW(entry->load());
}

TEST_F(Content, StringKeysAreUnique) {
    EXPECT_TRUE(stringCfgCom.reload());
    // Goes through the raw text, because the loaded strings cannot show a repeated key: the later
    // line has already replaced the earlier one.
    std::istringstream lines(files().read(stringCfgCom.file()).value());
    std::set<std::string> keys;
    for (std::string line; std::getline(lines, line);) {
        // `insert()` reports whether the key was new. Empty lines are skipped before that, or the
        // second one would count as a repeat.
        EXPECT_TRUE(line.empty() || keys.insert(line.substr(0, line.find(','))).second) << "repeated key: " << line;
    }
}

TEST_F(Content, ItemsAndCurrenciesPointAtThingsThatExist) {
    // A generic lambda, as item rows and currency rows are different types that share these field
    // names.
    const auto checkSources = [](const auto& row) {
        for (const GainWay& way : row.gain_type) EXPECT_TRUE(GameSystemConfig.contains(way.system_id)) << row.name;
        for (const int tid : row.related_tool) EXPECT_TRUE(ItemConfig.contains(tid)) << row.name;
    };
    std::ranges::for_each(ItemConfig, checkSources);
    std::ranges::for_each(AttrTransConfig, checkSources);
}

TEST_F(Content, EveryItemThatADropPreviewNamesExists) {
    for (const DropShowRow& row : DropShowConfig) {
        for (const AttrTriple& shown : row.showlist) {
            // The subtype is an item's id just for the type TOOL; for other types it must not be
            // looked up among the items.
            if (shown.type == E_ROLE_ATTR_TYPE::TOOL) EXPECT_TRUE(ItemConfig.contains(shown.subtype)) << row.id;
        }
    }
}

// A content is open only through a record of it, which the server makes for the contents that an activity lists: a
// chest's preview or a pool tied to a content that no activity lists would never show.
TEST_F(Content, EveryActivityContentThatAChestOrAPoolNamesIsListedByItsActivity) {
    // The link must hold both ways: the content names its activity, and that activity lists the
    // content. An unknown content or activity counts as not listed instead of being dereferenced.
    const auto listed = [](int id) {
        const ActivityContentRow* content = ActivityContentConfig.find(id);
        const ActivityRow* activity = content ? ActivityConfig.find(content->activity_id) : nullptr;
        return activity && std::ranges::find(activity->content, id) != activity->content.end();
    };
    for (const CultivatedChestRow& chest : CultivatedChestConfig) {
        for (const ChestPickPreview& pick : chest.act_4pick1) {
            // 0 stands for a pick tied to no content, and so does any value up to 0 in a pool
            // below.
            if (pick.content != 0) EXPECT_TRUE(listed(pick.content)) << "chest " << chest.id << ": " << pick.content;
        }
        for (const int content : chest.act_content_id)
            EXPECT_TRUE(listed(content)) << "chest " << chest.id << ": " << content;
    }
    for (const LuckPoolRow& pool : LuckPoolConfig) {
        if (pool.act_con_id > 0) EXPECT_TRUE(listed(pool.act_con_id)) << "pool " << pool.id << ": " << pool.act_con_id;
    }
}

TEST_F(Content, ItemsCurrenciesFunctionsAndQualitiesHaveTheirPictures) {
    // The pictures must be in place before `isFileExist()` is asked for them.
    installArt();
    // A set, so that a picture shared by many rows is looked up and reported once.
    std::set<std::string> paths;
    const auto addIcons = [&](const auto& row) {
        paths.insert(row.iconPath());
        if (!row.tiny_icon.empty()) paths.insert("uires/hud/" + row.tiny_icon + ".png");
    };
    std::ranges::for_each(ItemConfig, addIcons);
    std::ranges::for_each(AttrTransConfig, addIcons);
    for (const GameSystemRow& row : GameSystemConfig) paths.insert({row.icon, row.name_picture});
    // One range serves all these functions, so it runs past what some of them know. Those without
    // a picture for a number give an empty path, which is erased before the check.
    for (int n = 0; n <= 17; ++n) {
        paths.insert({E_COLOR_ICON(E_COLOR_TYPE(n)), E_ATTR_ICON(E_FIGHT_ATTR(n)), E_ATTENDANT_ICON(n),
                      E_ATTENDANT_ICON_BOARD(n), E_ATTENDANT_RARITY_ICON(n), E_ATTENDANT_CARD_QUALITY_ICON(n),
                      E_ATTENDANT_CARD_LV_BG(n)});
    }
    paths.erase("");
    for (const std::string& path : paths) EXPECT_TRUE(files().isFileExist(path)) << path;
}

TEST_F(Content, EveryChainOfPreFunctionsEnds) {
    for (const GameSystemRow& row : GameSystemConfig) {
        std::set<int> seen;
        // Follows `pre_sys_id` until 0. With 3 waiting for 5 and 5 for 3, the third step finds 3
        // already seen; without `seen` the loop would never end. `at()` throws if a chain names an
        // unknown function.
        for (int id = row.id; id != 0; id = GameSystemConfig.at(id).pre_sys_id) {
            ASSERT_TRUE(seen.insert(id).second) << "function " << row.id << " waits for itself";
        }
    }
}

}  // namespace
