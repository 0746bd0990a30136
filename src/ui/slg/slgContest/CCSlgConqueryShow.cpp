/*
 * Builds a strip with one item per land that has a conqueror, and records the current round as
 * shown for this player. All of it happens in the constructor: the layout is stretched to the
 * screen's width, filled from copies of a model item, and laid out again. Afterwards the strip
 * only waits for SLG_CAVE_SHOW_CHANGE, which closes it.
 */
#include "ui/slg/slgContest/CCSlgConqueryShow.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/LocalDB.h"
#include "engine/action/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/common/ComponentRender.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/sound_util.h"

CCSlgConqueryShow::CCSlgConqueryShow(const std::vector<SlgCaveInfo>& lands) {
    // The round is stored when the strip is built, not when it closes, so it counts as shown even
    // if the player leaves early.
    Game.localDB->setIntForKey(roundKey(), Game.slgCom->getCaveTurn());
    const Ref<Node> root = layoutLoader().load("ui/slg/slgContest/CCSlgConqueryShow");
    root->setContentSize({director().getVisibleSize().width, kHeight});
    // The root must have its final size and layout before this node copies that size.
    root->refreshLayout();
    setContentSize(root->getContentSize());
    setAnchorPoint({0.5, 0.5});
    addChild(root);
    Node& list = root->at("lvShow");
    const Node& model = root->at("panItem");
    for (const SlgCaveInfo& land : lands) {
        const SlgCaveConqueror* first = firstOf(land);
        if (!first) continue;
        const Ref<Node> item = model.deepClone();
        item->at<ImageView>("imgTitle").loadTexture(titleOf(land.id));
        Text& name = item->at<Text>("labName");
        name.setString(first->player_name);
        name.setTextColor(Game.playerDB->getDHNameColor(first->dh));
        item->at<Text>("labLeague").setString(stringCfgCom.contentfmt("slg_cave_league", land.league_name));
        ComponentRender::renderPanRoleHead(item->at("panRole"),
                                           {.avatar_id = first->avatar, .pendant_id = first->pendant});
        list.addChild(item);
    }
    list.refreshLayout();
    common_util::playSoundByConfig("use_silver");
    // The event only starts an action, so close() runs 0.1 seconds later and not inside the
    // event's own handler.
    listenCustomEventWithSceneGraphPriority(
        GlobalEvent::SLG_CAVE_SHOW_CHANGE,
        {this, [this](const Event&) {
             runAction(act::sequence({act::delay(kCloseDelay), act::call({this, [this] { close(); }})}));
         }});
}

std::string CCSlgConqueryShow::roundKey() {
    // Without a player id the key ends in 0; player 42 gets "cave_show_round42".
    return "cave_show_round" + std::to_string(Game.playerDB->getPlayerUid().value_or(0));
}

const SlgCaveConqueror* CCSlgConqueryShow::firstOf(const SlgCaveInfo& land) {
    // The list may come in any order: places 3, 1, 2 give place 1. The pointer leads into the
    // land's own list and holds only while that list is unchanged.
    const auto lowest = std::ranges::min_element(land.conquerors, {}, &SlgCaveConqueror::id);
    return lowest == land.conquerors.end() ? nullptr : &*lowest;
}

std::string CCSlgConqueryShow::titleOf(int landId) {
    constexpr std::array<std::string_view, 4> kTitles = {"font_dtzd1", "font_dtzd5", "font_dtzd4", "font_dtzd7"};
    // Ids start at 1 and the array at 0, so land 2 takes "font_dtzd5"; an id outside 1 to 4 gives
    // an empty path.
    if (landId < 1 || landId > int(kTitles.size())) return {};
    return formatText("uires/fonts/word/%s.png", kTitles[size_t(landId - 1)]);
}
