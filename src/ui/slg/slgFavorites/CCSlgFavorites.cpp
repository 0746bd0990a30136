/*
 * Shows the saved tiles as a scrolling list behind four page tabs, with buttons in each row to
 * jump to, edit, share or delete the tile. A tab sets the page and calls reload(), which reads the
 * list from Game.slgCom, filters it through marksOf() and hands the result to the row list that
 * fillRow() draws for. Deleting just sends a request; the rows change when SLG_FAVORITE_UPDATE
 * reaches notify() and the current page is loaded again.
 */
#include "ui/slg/slgFavorites/CCSlgFavorites.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgFavorites/CCAddFavorites.h"

namespace {

constexpr double kPosGap = 5;
constexpr double kPreciousScale = 0.7;
// Both the constructor and selectPage() walk this table, so a new tab needs an entry here and a
// node of that name under panTabList.
constexpr std::array<std::pair<std::string_view, FavoriteType>, 4> kTabs = {{{"btnAll", FavoriteType::ALL},
                                                                             {"btnMark", FavoriteType::MARK},
                                                                             {"btnFriend", FavoriteType::FRIEND},
                                                                             {"btnEnemy", FavoriteType::ENEMY}}};

}  // namespace

CCSlgFavorites::CCSlgFavorites() {
    loadLayout("ui/slg/slgFavorites/CCSlgFavorites", ViewType::fullScr);
    // The row list has to be attached before selectPage() at the end of the constructor, because
    // that call already loads data into it.
    rows_.attach(at("scv"), {at("panItem"), 8}, {this, &CCSlgFavorites::fillRow});
    for (const auto& [name, page] : kTabs) {
        Node& tab = at("panTabList/" + std::string(name));
        tab.setTag(int(page));
        onClick(tab, [this, p = int(page)] { selectPage(p); });
    }
    onClick("btnClose", [this] { destroy(); });
    selectPage(int(FavoriteType::ALL));
}

std::vector<FavoriteRecord> CCSlgFavorites::marksOf(const std::vector<FavoriteRecord>& all, int page) {
    // ALL needs its own branch: compared as a type, its value 3 would match just the marks stored
    // with type 3.
    if (page == int(FavoriteType::ALL)) return all;
    std::vector<FavoriteRecord> shown;
    for (const FavoriteRecord& mark : all) {
        if (mark.type == page) shown.push_back(mark);
    }
    return shown;
}

void CCSlgFavorites::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic == Topic(GlobalEvent::SLG_FAVORITE_UPDATE)) reload();
}

void CCSlgFavorites::selectPage(int page) {
    page_ = page;
    for (const auto& [name, kind] : kTabs) {
        // The open page's tab is disabled and the other three are enabled, so the page on show
        // cannot be chosen again.
        at<Button>("panTabList/" + std::string(name)).changeEnabled(int(kind) != page);
    }
    reload();
}

void CCSlgFavorites::reload() {
    const std::vector<FavoriteRecord>& all = Game.slgCom->getFavoriteList();
    std::vector<FavoriteRecord> shown = marksOf(all, page_);
    // This test must come before the move below, which leaves the vector unusable for it. An empty
    // page shows the hint even if other pages have marks.
    at("panTips").setVisible(shown.empty());
    rows_.setDataList(std::move(shown));
    // The count covers the whole list, not the page: with 12 marks, 3 of them enemies, and a limit
    // of 50, the enemy page still reads 12/50.
    at<Text>("labNum").setString(std::to_string(all.size()) + "/" + std::to_string(Game.slgCom->getAddFavoriteMax()));
}

void CCSlgFavorites::fillRow(Node& row, const FavoriteRecord& mark, int /*index*/) {
    row.at<Text>("labName").setString(mark.mark_name);
    Text& position = row.at<Text>("panPos/labPosition");
    position.setString(stringCfgCom.contentfmt("slg_pos", mark.pos / 1000, mark.pos % 1000));
    Node& go = row.at("panPos/btnGo");
    // Places the button just behind the text, whose width varies with the coordinates. Adding the
    // anchor's share of the button's width puts its left edge at the gap: text at 10 and 80 wide,
    // with a button 40 wide anchored at 0.5, gives 10 + 80 + 5 + 20 = 115. This takes the text to
    // be anchored at its left edge.
    go.setPositionX(position.getPositionX() + position.getContentWidth() + kPosGap +
                    go.getContentWidth() * go.getAnchorPoint().x);
    Node& spine = row.at("panSpine");
    // Empties the figure node and shows the icon again, so that nothing from an earlier fill of
    // the same row carries over to this mark.
    spine.removeAllChildren();
    auto& icon = row.at<ImageView>("ImgIcon");
    icon.setVisible(true);
    // Stays 0, and is shown as 0, for other unit types and for a mine or monster without a config
    // row.
    int level = 0;
    switch (mark.opp_type) {
        case SLG_UNIT_TYPE::Mine:
            if (const WorldMineRow* mine = WorldMineConfig.find(mark.id)) {
                Game.slgCom->initMineFigure(icon, mark.id);
                // The scale is set for ordinary mines too, because a row used before for a
                // precious mine would otherwise keep 0.7.
                icon.setScale(mine->mine_type == SLG_MINE_TYPE::Precious ? kPreciousScale : 1);
                level = mine->lv;
            }
            break;
        case SLG_UNIT_TYPE::Monster:
            icon.setVisible(false);
            Game.slgCom->initMonsterFigure(row, mark.id);
            if (const WorldMonsterRow* monster = WorldMonsterConfig.find(mark.id)) level = monster->lv;
            break;
        case SLG_UNIT_TYPE::Castle:
            Game.slgCom->initCastleFigure(row, mark.id, false);
            icon.setScale(1);
            // A castle's record carries its level as the id, so no table is searched.
            level = mark.id;
            break;
        default: icon.setVisible(false); break;
    }
    row.at<Text>("labLevel").setString(stringCfgCom.contentfmt("common_lv3", level));
    // The handlers below run long after this call, so they copy the key and the name instead of
    // holding on to the mark reference.
    const int key = mark.pos;
    const auto jump = [key] {
        Game.slgMapCom->jumpToSlgMapPosByKey(key, {Game.slgMapCom.get(), [] { Game.uiManager->closeAllView(); }});
    };
    onClick(position, jump);
    onClick(go, jump);
    onClick(row.at("btnEdite"),
            [key, name = mark.mark_name] { Game.slgCom->openSlgAddFavoriteUI(key, name, CCAddFavorites::kEdit); });
    onClick(row.at("btnShare"), [key] { CCAddFavorites::share(key); });
    onClick(row.at("btnDelete"), [this, key] {
        // The request goes out from the second callback alone. The first does nothing, so backing
        // out leaves the mark as it is.
        Game.tinyCom->showModalDialog(
            {.title = "",
             .content = stringCfgCom.content("slg_del_confirm"),
             .callback1 = {this, [] {}},
             .callback2 = {
                 this, [key](bool) { Game.slgCom->reqAddFavorite({.pos = key, .opt = CCAddFavorites::kDelete}); }}});
    });
}
