/*
 * Shows the quick fights left and the price of the next one, and sends the request when the button
 * is pressed. A new dungeon record redraws the whole window, while a change in the player's items
 * redraws only the price. The price row is read afresh from DungeonDB for both drawing and paying,
 * so no copy of it is held here.
 */
#include "ui/dungeon/FightTips.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "types/Palette.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/tool/ToolCom.h"

namespace {
constexpr double kCostIconSize = 40;
}

FightTips::FightTips(DungeonCom* ctrler) : UIer(ctrler), dungeon_(*ctrler) {
    loadLayout("ui/dungeon/fightTips", ViewType::partScr);
    onClick("btnQuick", [this] { onQuick(); });
    listenCustomEvent(GlobalEvent::ON_TOOL_UPDATE, [this] { showCost(); });
    refreshOn({cmd::DungeonData});
    refresh();
}

void FightTips::refresh() {
    const int left = dungeon_.getDB().getQFTimes().value_or(0);
    at<Text>("txtCount").setString(formatText("%s/%s", left, dungeon_.getQuickTimes()));
    at<Button>("btnQuick").changeEnabled(left > 0);
    showCost();
}

// Rebuilds the line from nothing on each call, since it runs again at every item change. An amount
// the player cannot cover turns red: 30 held against a price of 50 reads "30/50" in red.
void FightTips::showCost() {
    Node& line = at("panCost");
    line.removeAllChildren();
    const DupFastBattleRow* cost = dungeon_.getDB().getNextQuickFightCost();
    if (!cost) return line.setVisible(false);
    auto caption = make<Text>();
    caption->setString(stringCfgCom.content("dup_need_cost"));
    caption->setColor(palette::DEFAULT_COLOR);
    line.addChild(caption);
    bool shown = false;
    for (const AttrTriple& price : cost->consume) {
        auto icon = make<ImageView>();
        icon->loadTexture(Game.attrCom->getIcon(price));
        icon->setContentSize({kCostIconSize, kCostIconSize});
        line.addChild(icon);
        const int64_t held = Game.getNum(price);
        auto amount = make<Text>();
        amount->setString(formatText("%s/%s", held, price.num));
        amount->setColor(held < price.num ? palette::RED : palette::DEFAULT_COLOR);
        line.addChild(amount);
        // One price above zero is enough to show the line; a row whose prices are all zero leaves
        // it hidden, caption included.
        shown = shown || price.num > 0;
    }
    line.setVisible(shown);
}

void FightTips::onQuick() {
    if (const DupFastBattleRow* cost = dungeon_.getDB().getNextQuickFightCost()) {
        for (const AttrTriple& price : cost->consume) {
            // The first price that falls short opens the way to gain it and ends the attempt, with
            // this window still open and nothing sent.
            if (Game.getNum(price) < price.num) {
                Game.toolCom->openGainWayUI(price);
                return;
            }
        }
    }
    destroy();
    dungeon_.reqQuickFight();
}
