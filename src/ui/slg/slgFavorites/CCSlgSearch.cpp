/*
 * Finds a monster, mine or team monster of a chosen level on the world map and jumps to its tile.
 * The constructor restores the last search, fills the list of kinds and draws the level slider;
 * choosing another kind redraws both through fillKind() and drawLevels(). The slider's callback
 * keeps level_ and the remembered levels current for search(). That method jumps straight to a
 * private tile if the map component offers one, and otherwise sends a request whose reply either
 * saves the search and jumps, or clears it and pauses the button.
 */
#include "ui/slg/slgFavorites/CCSlgSearch.h"

#include <algorithm>

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "config/WorldSearchConfig.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/AttrType.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/NumberPicker.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {

constexpr int kNormalMonsters = int(SLG_MON_TYPE::Nomarl);
constexpr int kTeamMonsters = int(SLG_MON_TYPE::TeamMon);
constexpr double kPauseSeconds = 1;
constexpr double kSpineDrop = 20;
/// The monsters' rigs are drawn at their battle size; a kind's cell shows them at about a third of it.
constexpr double kFigureFit = 0.35;

// An unknown monster type gives 1, but a known type without the sub type gives 0. levelRangeOf()
// relies on that 0 to try sub type 0 for team monsters.
int highestOf(int monsterType, int subType) {
    const auto& byType = *SlgMonsterMaxLv;
    const auto kind = byType.find(monsterType);
    if (kind == byType.end()) return 1;
    if (const auto level = kind->second.find(subType); level != kind->second.end()) return level->second;
    return 0;
}

}  // namespace

CCSlgSearch::CCSlgSearch() {
    loadLayout("ui/slg/slgFavorites/CCSlgSearch", ViewType::partScr);
    const CCBuildingCom& buildings = *Game.ccBuildingCom;
    // Read once on opening; the locks of all kinds compare against this value for as long as the
    // view lives.
    caveLevel_ = buildings.getBuildingData(buildings.getFirstBuildingId(E_BUILDING_TYPE::DONGFU)).lv;
    if (const std::optional<SlgSearchData>& last = Game.slgCom->getLastSearchData()) {
        kind_ = last->id;
        // A stored level of 0 stands for none, since search() writes an empty optional as 0. These
        // checks turn it back into an empty one, so the kind's own preset applies.
        if (last->lv > 0) lastLevel_ = last->lv;
        if (last->teamMonLv > 0) lastTeamLevel_ = last->teamMonLv;
    }
    // From here on kind_ must have a config row, because drawLevels() and search() fetch it with
    // at() and do not check. A remembered id without a row falls back to 1.
    if (!WorldSearchConfig.find(kind_)) kind_ = 1;
    kinds_.attach(at("lvContent"), {at("panItem"), 6}, {this, &CCSlgSearch::fillKind});
    const std::vector<int> order = kindOrder();
    kinds_.setDataList(order);
    const auto shown = std::ranges::find(order, kind_);
    // Items are counted from 1 when scrolling, so the entry at offset 2 is item 3.
    if (shown != order.end()) kinds_.jumpToItem(int(shown - order.begin()) + 1);
    onClick("btnClose", [this] { destroy(); });
    onClick("btnSearch", &CCSlgSearch::search);
    drawLevels();
}

std::vector<int> CCSlgSearch::kindOrder() {
    std::vector<const WorldSearchRow*> rows;
    for (const WorldSearchRow& row : WorldSearchConfig) rows.push_back(&row);
    // A stable sort keeps rows with equal order values in table order, so the display does not
    // shuffle them.
    std::ranges::stable_sort(rows, {}, &WorldSearchRow::order);
    std::vector<int> ids;
    for (const WorldSearchRow* row : rows) ids.push_back(row->id);
    return ids;
}

// Uses the first id alone. An empty list or an unknown id leaves the scroll position as it is, and
// the selected kind does not change in any case.
void CCSlgSearch::jumpToItem(const std::vector<int>& params) {
    if (params.empty()) return;
    const std::vector<int>& order = kinds_.getDataList();
    const auto found = std::ranges::find(order, params.front());
    if (found != order.end()) kinds_.jumpToItem(int(found - order.begin()) + 1);
}

void CCSlgSearch::selectKind(int id) {
    if (!WorldSearchConfig.find(id)) return;
    kind_ = id;
    // The selection frame is set in fillKind(), so the cells must be filled again for it to move.
    kinds_.refresh();
    drawLevels();
}

void CCSlgSearch::fillKind(Node& cell, const int& id, int /*index*/) {
    const WorldSearchRow& row = WorldSearchConfig.at(id);
    cell.at<Text>("txtName").setString(row.sName);
    auto& icon = cell.at<ImageView>("imgIcon");
    Node& spine = cell.at("panSpine");
    if (!row.icon.empty()) {
        icon.setVisible(true);
        icon.loadTexture(row.icon + ".png");
        icon.setScale(row.size);
        spine.setVisible(false);
    } else if (!row.spine.empty()) {
        icon.setVisible(false);
        spine.setVisible(true);
        // The cell remembers the kind it was last filled for, so a refresh for the same kind keeps
        // the running figure and a new one is created just when the cell changes kind.
        if (cell.getExData("kind").asInt() != id) {
            spine.removeAllChildren();
            Spine& figure = spine.add(Spine::create(row.spine, {.sub_file_idx = 2}));
            figure.setPosition(spine.getContentWidth() / 2, -kSpineDrop);
            figure.setScale(row.size * kFigureFit);
        }
    }
    // Stored for icon cells as well: a cell that goes from a figure to an icon and back then sees
    // a different id and rebuilds its figure.
    cell.setExData("kind", id);
    const bool locked = caveLevel_ < row.dongfuLvLimit;
    icon.setGray(locked);
    cell.at("imgLock").setVisible(locked);
    cell.at("imgSelect").setVisible(id == kind_);
    // A locked kind can still be selected; drawLevels() then hides the search button and shows the
    // level it needs.
    onClick(cell.at("btnItem"), [this, id] { selectKind(id); });
}

CCSlgSearch::LevelRange CCSlgSearch::levelRangeOf(int id) {
    const WorldSearchRow& row = WorldSearchConfig.at(id);
    LevelRange range;
    switch (row.type) {
        case SearchTargetType::Monster:
            range.maximum = std::max(1, highestOf(kNormalMonsters, row.sub_type));
            // The attackable level is capped by the highest one that exists: 25 against a maximum
            // of 20 gives 20.
            range.preset = std::min(range.maximum, Game.slgCom->getCanAckMaxMonsterLv());
            break;
        case SearchTargetType::Mine: {
            const auto top = SlgMineMaxLv->find(row.sub_type);
            const auto bottom = SlgMineMinLv->find(row.sub_type);
            range.maximum = top != SlgMineMaxLv->end() ? top->second : 1;
            range.minimum = bottom != SlgMineMinLv->end() ? bottom->second : 1;
            // Takes the largest of 1, the mine's lowest level and the lowest level for the
            // player's own area, so 3 and 5 give 5. The result may exceed the maximum here;
            // drawLevels() clamps it.
            range.preset = std::max({1, range.minimum, getMineMinLv(row.sub_type, Game.slgCom->getSelfAreaId())});
            break;
        }
        case SearchTargetType::TeamMon: {
            int top = highestOf(kTeamMonsters, row.sub_type);
            // No entry for this sub type: the one for sub type 0 stands in, and if that is missing
            // too, the next line raises the maximum to 1.
            if (top <= 0) top = highestOf(kTeamMonsters, 0);
            range.maximum = std::max(1, top);
            range.preset = std::min(1, range.maximum);
            break;
        }
    }
    return range;
}

void CCSlgSearch::drawLevels() {
    const WorldSearchRow& row = WorldSearchConfig.at(kind_);
    at<Text>("labDes").setString(row.desc);
    LevelRange range = levelRangeOf(kind_);
    const bool team = row.type == SearchTargetType::TeamMon;
    Text& tips = at<Text>("labTips");
    // Written before the remembered levels replace the preset, so the tip names the level worked
    // out by levelRangeOf().
    tips.setString(row.type == SearchTargetType::Monster ? stringCfgCom.contentfmt("slg_search_tips1", range.preset)
                                                         : std::string());
    if (team && lastTeamLevel_) range.preset = *lastTeamLevel_;
    // The team level is restored on each drawing, the other one just until the slider's callback
    // has cleared firstShow_. After that, a switch between monsters and mines starts from the new
    // kind's own preset.
    if (!team && firstShow_ && lastLevel_) range.preset = *lastLevel_;
    // A remembered level may come from a kind with a wider range: 30 becomes 20 where the range is
    // 1 to 20.
    range.preset = std::clamp(range.preset, range.minimum, range.maximum);
    const int maximum = range.maximum;
    // The callback captures team and maximum for the kind being drawn, so a change of kind has to
    // pass through drawLevels() to replace it. Otherwise the level would be remembered for the
    // wrong group.
    ComponentRender::renderSlider(at("slider"), {range.minimum, range.maximum, range.preset},
                                  {this, [this, team, maximum](int64_t level) {
                                       level_ = int(level);
                                       (team ? lastTeamLevel_ : lastLevel_) = level_;
                                       firstShow_ = false;
                                       at<Text>("labProgress").setString(formatText("%d/%d", level_, maximum));
                                   }});
    const bool locked = caveLevel_ < row.dongfuLvLimit;
    // Must follow the tip set above, which it replaces for a locked kind.
    if (locked) tips.setString(stringCfgCom.contentfmt("slg_search_tips3", row.dongfuLvLimit));
    at("btnSearch").setVisible(!locked);
}

void CCSlgSearch::search() {
    const WorldSearchRow& row = WorldSearchConfig.at(kind_);
    std::optional<int> privateTile;
    if (row.type == SearchTargetType::Monster) privateTile = Game.slgMapCom->getOnePrivateMonterPos();
    if (row.type == SearchTargetType::Mine) privateTile = Game.slgMapCom->getOnePrivateMinePos();
    // Bound to the map component and not to this view, because closing all views ends this one as
    // well.
    const Task closeAll{Game.slgMapCom.get(), [] { Game.uiManager->closeAllView(); }};
    // A private tile takes precedence over the request. The chosen level plays no part then, and
    // the last search is left untouched.
    if (privateTile) return Game.slgMapCom->jumpToSlgMapPosByKey(*privateTile, closeAll, true);
    Game.slgCom->reqWorldSearch(
        int(row.type), row.sub_type, level_,
        {this, [this, closeAll](const s2c_slg_search& reply) {
             // Code 0 with position 0 means that the search worked but found nothing, and just
             // that case gets the tip here. Either failure forgets the remembered search.
             if (reply.code != 0 || reply.pos == 0) {
                 if (reply.code == 0) Game.tipMsg(stringCfgCom.content("slg_search_tips2"));
                 Game.slgCom->setLastSearchData(std::nullopt);
                 return pause();
             }
             // Saved before the jump, as the jump is given a callback that closes all views.
             Game.slgCom->setLastSearchData(
                 SlgSearchData{.id = kind_, .lv = lastLevel_.value_or(0), .teamMonLv = lastTeamLevel_.value_or(0)});
             Game.slgMapCom->jumpToSlgMapPosByKey(reply.pos, closeAll, true);
         }});
}

// Holds the search button for one second after a failed search, which spaces out repeated
// requests.
void CCSlgSearch::pause() {
    auto& button = at<Button>("btnSearch");
    button.changeEnabled(false);
    // The button re-enables itself, so the pause ends with the view.
    button.runAction(
        act::sequence({act::delay(kPauseSeconds), act::call({&button, [&button] { button.changeEnabled(true); }})}));
}
