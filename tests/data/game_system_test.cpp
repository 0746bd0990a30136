#include "config/DhTaskConfig.h"
#include "config/DungeonConfig.h"
#include "config/FuncListConfig.h"
#include "config/GameSystemConfig.h"
#include "config/GuideConfig.h"
#include "config/MonsterConfig.h"
#include "config/Settings.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgTechLvConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Findings.h"
#include "support/GameTest.h"
#include "types/GuideCommand.h"
#include "ui/common/ScrollsToItem.h"
#include "ui/common/UIManager.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Nobody is logged in, so a condition on level 0 holds and one on a higher level fails. Type 19 leads nowhere.
constexpr const char* kFunctions = R"(
{"id": 1, "type": 19, "page": 7, "no_jump": 1, "pre_sys_id": 2}
{"id": 2, "type": 19, "condition": [[6, 100, 0]]}
{"id": 3, "type": 30, "condition": [[6, 100, 0], [6, 100, 30], [6, 100, 40]]}
{"id": 4, "type": 19, "from_server": 1}
{"id": 5, "type": 19, "from_server": 2, "name": "结界"}
{"id": 6, "type": 19, "from_server": 1, "condition": [[6, 100, 30]]}
{"id": 7, "type": 19, "pre_sys_id": 5}
{"id": 8, "type": 19, "guide_list": [2000]}
{"id": 9, "type": 27, "name": "精英", "page": 7}
{"id": 10, "type": 19, "condition": [[6, 2, 12]]}
)";

}  // namespace

// Records the parameter it is told to scroll to, so a test can read what the guide command
// delivered. The guide row refers to this view by its class name, so the two must change together.
class GuidedList : public UIer, public ScrollsToItem {
public:
    using UIer::UIer;
    void jumpToItem(const Value& param) override { shown = param; }
    Value shown;
};

namespace {

/// "GameSystemConfig N" for each shipped function, which the modules still ask for once the table is stood in.
std::vector<std::string> shippedFunctions() {
    std::vector<std::string> rows;
    // Has to run while the shipped table is still in place, because it lists whatever rows the
    // table holds at that moment.
    for (const int id : GameSystemConfig.getIds()) rows.push_back(formatText("GameSystemConfig %s", id));
    return rows;
}

class GameSystem : public GameTest {
protected:
    GameSystem() {
        GameSystemConfig.substitute(kFunctions);
        DungeonConfig.substitute(R"({"id": 12, "name": "2-2", "monster_id": 1, "condition": [[6, 2, 11]]})");
        // Keeps the announced ids in their order of arrival, which shows that a prerequisite opens
        // before the function depending on it.
        Game.addEventListenerWithFixedPriority(
            GlobalEvent::ON_SYSTEM_OPEN,
            {this, [this](const Event& event) { announced.push_back(event.data.value().asInt()); }});
    }

    /// The jump and the toasts that it led to.
    std::string outcomeOf(const std::vector<int>& jump, bool skipGuide = false) {
        // Empties the log so that an earlier jump or toast cannot be taken for the outcome of this
        // one.
        log.clear();
        systems.Goto(jump, skipGuide);
        for (const std::string& line : log) {
            // The first space ends the tag, so "[JUMP] function 1 with (7)" becomes "function 1
            // with (7)".
            if (line.starts_with("[JUMP] ")) return line.substr(line.find(' ') + 1);
        }
        // Without a jump the first toast is the reason; an empty string means that neither came.
        return toasts().empty() ? "" : toasts().front();
    }

    const ExpectedFindings standIn_{"unresolved table row", shippedFunctions()};
    GameSystemCom& systems = *Game.gameSystemCom;
    std::vector<int> announced;
};

TEST_F(GameSystem, ProgressOpensWhatIsDueAndOnlyLaterOpeningsAreAnnounced) {
    EXPECT_TRUE(systems.checkSystemOpenBySysId(2));
    EXPECT_FALSE(systems.isOpenBySystemId(2)) << "not before a re-evaluation";
    Game.dispatchCustomEvent(GlobalEvent::on_story_finish);
    for (const int id : GameSystemConfig.getIds()) {
        // Row 2 holds at level 0 and opens row 1 with it; 8 and 9 have no condition. Row 3 needs
        // level 30, rows 4 to 6 wait for the server, 7 waits for 5, and 10 for dungeon 12.
        EXPECT_EQ(systems.isOpenBySystemId(id), id == 1 || id == 2 || id == 8 || id == 9) << id;
    }

    systems.sytemUpdateEnable();
    // Function 2 is open already and 5 is listed twice, yet the announcements are 5 once and then
    // 7, which depends on it.
    for (const int listed : {2, 5, 5}) systems.setServerOpen(listed);
    systems.onSystemStateUpdate();
    EXPECT_THAT(announced, ElementsAre(5, 7));
    EXPECT_THAT(toasts(), IsEmpty());

    Game.resetData();
    // A reset also drops what the server had opened, so 5 no longer passes.
    EXPECT_FALSE(systems.isOpenBySystemId(2) || systems.checkSystemOpenBySysId(5) || systems.checkTrigger());
}

TEST_F(GameSystem, AJumpGoesAheadOrSaysWhyNot) {
    systems.onSystemStateUpdate();
    // The row's own page 7 takes the place of the 3 that was passed. Function 9 does the reverse:
    // it hands on the given number, and without one it passes nothing although its row has a page.
    EXPECT_EQ(outcomeOf({1, 3}), "function 1 with (7)");
    EXPECT_EQ(outcomeOf({9, 1205}), "function 9 with (1205)");
    EXPECT_EQ(outcomeOf({9}), "function 9 with ()");
    EXPECT_EQ(outcomeOf({3}), "需要主角30级");
    // Two conditions of function 3 fail, level 30 and level 40, but a jump explains the first
    // alone.
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_EQ(outcomeOf({4}), "该功能尚未开放");
    EXPECT_EQ(outcomeOf({5}), "function 5 with (0)") << "what can be activated can be visited";
    // Closed by both the server and its level; the condition is the reason that gets shown.
    EXPECT_EQ(outcomeOf({6}), "需要主角30级");
    EXPECT_EQ(outcomeOf({7}), "请先激活结界");
    EXPECT_EQ(outcomeOf({}), "");

    systems.setServerOpen(6);
    EXPECT_EQ(outcomeOf({6}), "function 6 with (0)") << "the server's word needs no conditions";
}

TEST_F(GameSystem, AGuideTakesThePlaceOfTheJumpUnlessSkipped) {
    EXPECT_EQ(outcomeOf({8}), "");
    // A second number outweighs the flag: 0 keeps the guide although the flag asks to skip it, and
    // 5 in the last line skips the guide although the flag does not.
    EXPECT_EQ(outcomeOf({8, 0}, true), "");
    EXPECT_EQ(outcomeOf({8}, true), "function 8 with (0)");
    EXPECT_EQ(outcomeOf({8, 5}), "function 8 with (0)");
}

TEST_F(GameSystem, TypesListsAndDungeonsHaveTheirOwnTests) {
    EXPECT_TRUE(systems.checkSystemOpen(E_SYSTEM_TYPE::MAIL)) << "a type without a row";
    EXPECT_FALSE(systems.checkSystemOpen(E_SYSTEM_TYPE::PRAY));
    // Unlike a jump, this check goes through the whole list and toasts both failing conditions;
    // the level 0 condition holds and stays silent.
    EXPECT_FALSE(systems.checkConditionListAndTips(GameSystemConfig.at(3).condition));
    EXPECT_THAT(toasts(), ElementsAre("需要主角30级", "需要主角40级"));
    // Function 10 is tied to dungeon 12, so it accepts that number and rejects 11.
    EXPECT_TRUE(systems.checkDupOpen(10, 12) && systems.checkDupOpen(4, 0));
    EXPECT_FALSE(systems.checkDupOpen(10, 11) || systems.checkDupOpen(2, 99));
}

TEST_F(GameSystem, TheAllOpenSwitchOpensEverythingButMeetsNoCondition) {
    settings().DebugCfg.OPEN_ALL_SYS = true;
    // With the switch on, even an id without a row counts as open.
    EXPECT_TRUE(systems.isOpenBySystemId(12345) && systems.checkSystemOpenBySysId(6));
    EXPECT_FALSE(systems.checkSystemCondition(6));
    systems.onSystemStateUpdate();
    settings().DebugCfg.OPEN_ALL_SYS = false;
    // Read after the switch is off again: the re-evaluation stored the opening, so it stays.
    EXPECT_TRUE(systems.isOpenBySystemId(6));
}

TEST_F(GameSystem, ConditionsAreWordedByKind) {
    using Kind = E_ROLE_ATTR_TYPE;
    DhTaskConfig.substitute(R"({"id": 1, "name": "拜师"})");
    SlgBuildLvConfig.substitute(R"({"id": 103, "name": "女娲石"})");
    // A technology row is found by sub-type * 100 + level, so 5 at level 1 is row 501. Level 1 is
    // worded as researching it, level 2 as raising it.
    SlgTechLvConfig.substitute("{\"id\": 501, \"name\": \"御风\"}\n{\"id\": 502, \"name\": \"御风\"}");
    // The second text is the brief form. Task 2 has no row, so its sentence leaves out the name,
    // and a currency has no wording at all.
    const std::tuple<AttrTriple, const char*, const char*> cases[] = {
        {{E_BASE_ATTR::LV, 30}, "需要主角30级", "主角30级"},
        {{E_ROLE_ATTR::VIP, 5}, "暂未开启", "暂未开启"},
        {{E_ROLE_ATTR::DUP_PROCESS, 12}, "通关关卡2-2后开启", "2-2开启"},
        {{E_ROLE_ATTR::TASK_ID, 1}, "完成修行任务“拜师”后开启", "完成修行任务“拜师”后开启"},
        {{E_ROLE_ATTR::TASK_ID, 2}, "完成修行任务后开启", "完成修行任务后开启"},
        {{E_BUILDING_TYPE::DONGFU, 3}, "女娲石升至3级后开启", "女娲石3级"},
        {{Kind::SLG_TECH, 5, 1}, "研习御风后开启", "研习御风"},
        {{Kind::SLG_TECH, 5, 2}, "御风研习至2级后开启", "御风2级"},
        {{E_CURRENCY_ATTR::SEYEN, 100}, "", ""},
    };
    for (const auto& [condition, full, brief] : cases) {
        EXPECT_EQ(systems.getConditionStr(condition), full);
        EXPECT_EQ(systems.getConditionStr(condition, true), brief);
    }
    // The brief texts of the three conditions are joined without a separator, including level 0,
    // which is already met. getDissatisfyStrById() gives the first unmet one instead.
    EXPECT_EQ(systems.getSystemOpenConditionStr(3, true), "主角0级主角30级主角40级");
    EXPECT_EQ(systems.getSystemOpenConditionStr(7), "请先激活结界");
    EXPECT_EQ(systems.getDissatisfyStrById(3), "需要主角30级");
}

TEST_F(GameSystem, AHudEntryNeedsItsFunctionAndItsActivity) {
    FuncListConfig.substitute("{\"id\": 1, \"gamesystem_id\": 2}\n{\"id\": 2, \"entry_type\": 1, \"activity_id\": 7}");
    // Entry 1 follows function 2, which is not stored as open until the re-evaluation below. Entry
    // 2 hangs on activity 7 and stays hidden even then.
    EXPECT_FALSE(systems.isShowEntry(2, 1) || systems.isOpenByFuncId(1));
    systems.onSystemStateUpdate();
    EXPECT_TRUE(systems.isShowEntry(2, 1) && systems.isOpenByFuncId(1));
    EXPECT_FALSE(systems.isShowEntry(2, 2));
}

TEST_F(GameSystem, TheHardDungeonFunctionStandsForTheGivenDungeon) {
    MonsterConfig.substitute(R"({"id": 1, "icon": 2105})");
    // Given a dungeon, function 9 takes its name and condition from the dungeon's row, and its
    // icon by way of monster_id 1, whose icon is 2105. With dungeon 0 it keeps its own name.
    const GameSystemData data = systems.getGameSystemData(9, 12);
    EXPECT_EQ(data.name, "关卡第2-2关");
    EXPECT_EQ(data.icon, "uires/icon/monster/2105.png");
    EXPECT_EQ(data.condition, DungeonConfig.at(12).condition);
    EXPECT_EQ(systems.getGameSystemData(9, 0).name, "精英");
}

TEST_F(GameSystem, GuideCommandsScrollAndCloseViews) {
    GuideConfig.substitute(R"({"id": 1, "widget": ["GuidedList"], "param": [4]})");
    const Ref<GuidedList> list = make<GuidedList>();
    list->addToScene();
    // Guide 2 has no row; its command comes second and must leave the parameter delivered by guide
    // 1 untouched.
    for (const int guideId : {1, 2}) {
        Game.dispatchCustomEvent(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND, GuideCommand{guideId, "jump_to_item"});
    }
    EXPECT_EQ(list->shown, Value::list({4}));
    Game.dispatchCustomEvent(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND, GuideCommand{1, "close_all_view"});
    EXPECT_FALSE(Game.uiManager->isOpen<GuidedList>());
}

}  // namespace
