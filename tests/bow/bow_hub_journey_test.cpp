// The arena hub: its three entries with their locks and red dots, the guide marker, and the topic that its close
// button raises for the home city.
#include "config/GameSystemConfig.h"
#include "data/GameSystemCom.h"
#include "data/JumpTable.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "types/SystemFuncType.h"
#include "ui/bow/BowDB.h"
#include "ui/bow/BowListUI.h"
#include "ui/common/UIManager.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr int kHubRow = 76;

class BowHub : public Journey {
protected:
    void openHub(std::optional<int> entry) {
        // entry picks the item to mark: 2 marks item2, while none, 0 and 4 mark nothing.
        jumpTo(GameSystemConfig.at(kHubRow), entry);
        player.wait(0.5);
    }
    size_t markers() { return player.matches(BowListUI::kMarker).size(); }
    /// Shown or not.
    bool shown(const std::string& item, std::string_view part) {
        // Call this only while the hub is open, since it reads the layer directly.
        return Game.uiManager->getLayer<BowListUI>()->at(item).at(part).isVisible();
    }
};

TEST_F(BowHub, TheMarkerPointsAtOneEntryUntilAnyIsTapped) {
    openHub(2);
    ASSERT_TRUE(Game.uiManager->isOpen<BowListUI>());
    player.shot("bow-hub");
    ASSERT_EQ(markers(), 1u);
    EXPECT_TRUE(player.finds("item2/" + std::string(BowListUI::kMarker)));
    // A refresh keeps exactly one, at the same entry.
    Game.notify("bow_ss_ui_close");
    player.wait(0.5);
    EXPECT_EQ(markers(), 1u);
    EXPECT_TRUE(player.finds("item2/" + std::string(BowListUI::kMarker)));

    // The tap is on item1 while the marker points at item2: it need not hit the marked entry to
    // clear it.
    player.tap("item1").wait(0.5);
    EXPECT_EQ(markers(), 0u);
    // A refresh after the tap must not bring the marker back, though the hub was opened with entry
    // 2.
    Game.notify("bow_ss_ui_close");
    player.wait(0.5);
    EXPECT_EQ(markers(), 0u);
}

TEST_F(BowHub, EntriesShowTheirLocksAndRedDots) {
    // The three items are numbered from 1, so 0 and 4 lie just outside them and act like no entry
    // at all.
    for (const std::optional<int> entry : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{4}}) {
        openHub(entry);
        ASSERT_TRUE(Game.uiManager->isOpen<BowListUI>());
        EXPECT_EQ(markers(), 0u);
        player.tap("btnClose").wait(0.5);
        ASSERT_FALSE(Game.uiManager->isOpen<BowListUI>());
    }
    openHub({});
    ASSERT_TRUE(Game.uiManager->isOpen<BowListUI>());
    const std::pair<const char*, E_SYSTEM_TYPE> entries[] = {
        {"item1", E_SYSTEM_TYPE::BOW_SS}, {"item2", E_SYSTEM_TYPE::BOW}, {"item3", E_SYSTEM_TYPE::LING_SHAN}};
    for (const auto& [item, system] : entries) {
        const bool open = Game.gameSystemCom->checkSystemOpen(system);
        // Lock and role picture are opposites: an entry shows exactly one of them.
        EXPECT_EQ(shown(item, "lock"), !open) << item;
        EXPECT_EQ(shown(item, "imgRole"), open) << item;
    }
    // The expected dots come from the counts that the game holds now, so no fixed number of tries
    // is assumed here.
    EXPECT_EQ(shown("item1", "imgRed"), Game.bowDB->getBowSsRedNum() > 0);
    EXPECT_EQ(shown("item2", "imgRed"), Game.bowDB->getBowRedNum() > 0);
    EXPECT_EQ(shown("item3", "imgRed"), Game.lingshanCom->GetRedNum() > 0);
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::LING_SHAN))
        EXPECT_EQ(player.textOf("item3/lock/txt"),
                  Game.gameSystemCom->getSystemOpenConditionStr(int(E_SYSTEM_TYPE::LING_SHAN), true));

    // The ladder's fights run out: the push of the player's values refreshes the dot.
    arrange([&] { setHolding({E_ROLE_ATTR_TYPE::RECOVER, int(E_ROLE_RECOVER_ATTR::BOS_SS_TIMES), 0}); });
    player.wait(0.5);
    EXPECT_FALSE(shown("item1", "imgRed"));

    // Fights left at the top of their type add up to that top, with the others.
    ASSERT_TRUE(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::BOW));
    // 3 + INT64_MAX does not fit into int64_t, so the total has to stop at INT64_MAX instead of
    // wrapping below zero.
    arrange([&] {
        setHolding({E_ROLE_ATTR_TYPE::RECOVER, int(E_ROLE_RECOVER_ATTR::BOS_SS_TIMES), 3});
        setHolding({E_ROLE_ATTR_TYPE::RECOVER, int(E_ROLE_RECOVER_ATTR::BOW_TIMES), INT64_MAX});
    });
    EXPECT_EQ(Game.bowDB->getBowTotalLeftTimes(), INT64_MAX);
    EXPECT_EQ(Game.bowDB->getBowTotalRedNum(), INT64_MAX);
}

TEST_F(BowHub, TheCloseButtonTellsTheHomeCityAndTheBackKeyDoesNot) {
    Overheard<Value> topics(GlobalEvent::NOTIFY_HUD);
    openHub({});
    // Drops whatever was heard while the hub opened, so that the one event counted below is the
    // close button's.
    topics.take();
    player.tap("btnClose");
    EXPECT_FALSE(Game.uiManager->isOpen<BowListUI>());
    ASSERT_EQ(topics.events.size(), 1u);
    EXPECT_EQ(topics.events.front().text(), HudTopic::Bow);
    topics.take();
    openHub({});
    player.back();
    EXPECT_FALSE(Game.uiManager->isOpen<BowListUI>());
    // take gives the number of events it removes, so 0 means that the back key closed the hub
    // silently.
    EXPECT_EQ(topics.take(), 0u);
}

}  // namespace
