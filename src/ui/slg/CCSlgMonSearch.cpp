/*
 * Lists the world map's special monsters, lets the player pick one, and sends the choice to the
 * map's compass. buildList runs in the constructor and again whenever the special-number message
 * arrives, making the items anew from slgCom's data and selecting the first monster. Searching
 * saves the selected id, then raises the compass event, at once on the world map or after a change
 * of scene.
 */
#include "ui/slg/CCSlgMonSearch.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/DungeonConfig.h"
#include "config/MonsterConfig.h"
#include "config/WorldMapConfig.h"
#include "data/TransSceneCom.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/common_util.h"

namespace {

constexpr double kWidestPanel = 550;
constexpr int kMonsterKind = 2;

/// The name colour of the monster's captain's rarity.
Color nameColorOf(const WorldMonsterRow& monster) {
    // Follows the monster's first dungeon to its troop and then to the captain. If a link is
    // missing the colour index is 1; a captain of rarity 3 gives 5.
    const DungeonRow* dungeon = monster.dup_id.empty() ? nullptr : DungeonConfig.find(monster.dup_id.front());
    const MonsterRow* troop = dungeon ? MonsterConfig.find(dungeon->monster_id) : nullptr;
    const BaseAttendantRow* captain = troop ? BaseAttendantConfig.find(troop->captain_ani) : nullptr;
    return AttendantLooks::getAttendantNameColor(captain ? captain->rarity + 2 : 1);
}

void announceMonsterCompass() {
    Game.notify(GlobalEvent::SLG_OPEN_LUOPAN, Value::map({{"type", 3}}));
}

}  // namespace

CCSlgMonSearch::CCSlgMonSearch() {
    loadLayout("ui/slg/CCSlgMonSearch", ViewType::partScr);
    // Kept from the untouched layout, because buildList narrows the list and a later rebuild still
    // needs the full width as its limit.
    listSize_ = at("panMain/listView").getContentSize();
    // Only a template: buildList clones it and shows the clones.
    at("panItem").hide();
    onClick("panMain/btnClose", [this] { destroy(); });
    onClick("panMain/btnSearch", [this] { onSearch(); });
    onNotify(cmd::SlgWorldSpecNum, [this] { buildList(); });
    buildList();
}

void CCSlgMonSearch::buildList() {
    ListView& list = at<ListView>("panMain/listView");
    list.removeAllItems();
    const std::vector<int>& monsters = Game.slgCom->getSpecialInfo().monster_ids;
    if (monsters.empty()) {
        // Put off because buildList may be running inside the constructor, before the layer has
        // been added to the game.
        doSthDelay([this] { destroy(); });
        return;
    }
    Node& panel = at("panMain");
    const double panelWidth = panel.getContentWidth();
    const double listWidth = list.getContentWidth();
    double used = 0;
    for (const int id : monsters) {
        const WorldMonsterRow* row = WorldMonsterConfig.find(id);
        // An id without a config row gets no item.
        if (!row) continue;
        Ref<Node> item = at("panItem").clone();
        // choose finds the item to highlight by this name, so both must use the same format.
        item->setName(formatText("item%d", id));
        item->show();
        Node& holder = item->at("panSpine");
        Spine& figure = holder.add(Spine::create(row->spine_name, {.sub_file_idx = 2}));
        figure.setScale(row->scale / 100.0);
        // Standing on the panel's floor, raised by the monster's own offset.
        figure.setPosition({holder.getContentWidth() / 2, double(row->offsety + 10)});
        Text& name = item->at<Text>("labName");
        name.setString(row->name);
        name.setColor(nameColorOf(*row));
        onClick(item->at("imgBoard"), [this, id] { choose(id); });
        // Adds a gap of 12 before every item but the first: three items 150 wide make 150 + 162 +
        // 162 = 474.
        used += item->getContentWidth() + (used > 0 ? 12 : 0);
        list.addChild(item);
    }
    const double width = std::min(used, listSize_.width);
    list.setContentSize({width, listSize_.height});
    // The current width is the lower bound, so a rebuild never narrows the panel. std::clamp needs
    // that bound to be no greater than kWidestPanel, so the layout's panel must not be wider.
    panel.setContentSize(
        {std::clamp(panelWidth + (width - listWidth), panelWidth, kWidestPanel), panel.getContentHeight()});
    panel.refreshLayout();
    selected_ = 0;
    choose(monsters.front());
    const auto [left, total] = Game.slgCom->getTrackNumInfo(kMonsterKind);
    Text& count = panel.at<Text>("labCount");
    count.setString(formatText("%d/%d", left, total));
    const Node& desc = panel.at("labDesc");
    // Measured after setString, as the text decides the width. For labels anchored at their
    // middles this puts the count against the description's right edge: a description at 100, 80
    // wide, and a count 40 wide give 100 + 40 + 20 = 160.
    count.setPositionX(desc.getPositionX() + desc.getContentWidth() / 2 + count.getContentWidth() / 2);
}

void CCSlgMonSearch::choose(int monsterId) {
    selected_ = monsterId;
    for (const Ref<Node>& item : at("panMain/listView").getChildren()) {
        item->at("imgSelect").setVisible(item->getName() == formatText("item%d", monsterId));
    }
}

// The id is saved before the compass event goes out, on either path. An id of 0 means nothing is
// selected.
void CCSlgMonSearch::onSearch() {
    if (selected_ == 0) return;
    Game.slgCom->saveSelectedMonId(selected_);
    if (Game.uiManager->isOpen(Place::WorldMap)) {
        announceMonsterCompass();
    } else {
        // The callbacks belong to slgCom, not to this pop-up, which is destroyed below while the
        // scene change is still to finish. The event follows one second after the change calls
        // back.
        Game.transSceneCom->transToScene(
            Place::WorldMap,
            {.fCallBack = {Game.slgCom.get(), [] {
                               common_util::doSthDelay(1, {Game.slgCom.get(), [] { announceMonsterCompass(); }});
                           }}});
    }
    destroy();
}

void SlgBaseCom::openChooseMonsterView() {
    Game.addLayer(make<CCSlgMonSearch>());
}
