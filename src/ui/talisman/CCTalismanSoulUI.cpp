/*
 * Shows one soul type of a talisman as a wheel of cells and lets the player activate the type and
 * raise its cells. The page works on its own copy of the talisman, replaced when another one is
 * chosen or an outcome is notified. changePage redraws from that copy: it picks the lowest cell,
 * turns the wheel and ends in finishRotate, which fills the boards. An upgrade goes out either at
 * once or after the cost icons have flown, and m_canClick holds back further taps until its
 * outcome has been dealt with.
 */
#include "ui/talisman/CCTalismanSoulUI.h"

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "protocol/item.h"
#include "protocol/limits.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/talisman_views.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"
#include "util/sound_util.h"
#include "util/view_util.h"

namespace {

constexpr double kBoardFade = 0.5;
constexpr double kTurnSeconds = 0.8;
constexpr double kTurnRate = 0.1;
// Share of the bar added in a tick, times m_speed: an empty bar fills in about 20 ticks at speed 1
// and 10 at speed 2.
constexpr double kBarStep = 0.05;
constexpr double kBarTick = 0.01;
constexpr double kSuccessSoundDelay = 1;
constexpr double kAfterRise = 0.3;
constexpr double kTipInterval = 0.3;
constexpr Hover kRisingTip{.range = 80, .time = 0.6, .fade_time = 0.8};
constexpr Color kGreen{60, 170, 80};
constexpr Color kRed{220, 50, 40};
constexpr int kCostIcons = 5;
// One offset for each flying copy, measured from the icon's centre.
constexpr Vec2 kIconOffsets[kCostIcons] = {{26, 35}, {-10, 10}, {35, 20}, {15, 5}, {26, 35}};

struct BarPlace {
    Vec2 at;
    double rotation;
};
constexpr BarPlace kBars[CCTalismanSoulUI::kCells] = {{{0, 5}, 0}, {{-10, -5}, 240}, {{-5, 5}, 120}};

/// The board on which each cell shows, for each cell at the front; board 1 is the front one.
constexpr int kBoards[CCTalismanSoulUI::kCells][CCTalismanSoulUI::kCells] = {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}};

// Numbers count from 1, so "cell" and 2 give "cell2". Node names and text keys are both built this
// way.
std::string cellName(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

/// The first of the lowest cells, which the next upgrade raises.
std::optional<SoulCellData> getCurOptSoul(const std::vector<SoulCellData>& cells) {
    const SoulCellData* lowest = nullptr;
    for (const SoulCellData& each : cells) {
        // The strict comparison keeps the first of equal cells: levels 4, 3, 3 choose the second.
        if (!lowest || each.lv < lowest->lv) lowest = &each;
    }
    // The cell is returned as a copy, so it outlives the list when the talisman is replaced.
    return lowest ? std::optional(*lowest) : std::nullopt;
}

// Only the first cost entry counts. Null means that the cell has no row or that its row has no
// cost, and callers must test for it.
const AttrTriple* costOf(const SoulCellData& cell) {
    const TalismanSoulRow* row = TalismanSoulConfig.find(cell.id);
    return row && !row->cost.empty() ? &row->cost.front() : nullptr;
}

double firstAttr(int cellId) {
    const TalismanSoulRow* row = TalismanSoulConfig.find(cellId);
    return row && !row->attrs.empty() ? row->attrs.front().num : 0;
}

// The share is in ten-thousandths; a master id without a row adds nothing.
int attrPage(int masterId) {
    const TalismanSoulMasterRow* row = TalismanSoulMasterConfig.find(masterId);
    return row ? row->attr_page : 0;
}

/// Soul attributes summed by attribute.
std::map<int, double> soulSums(const TalismanData& talisman) {
    std::map<int, double> sums;
    for (const TalismanAttr& each :
         TalismanRules::getSoulAttrList(talisman.tid, talisman.level, talisman.type_soul_list))
        sums[each.subtype] += each.num;
    return sums;
}

}  // namespace

// The cell nodes must be collected before initSpine hangs effects on them, and the list must be
// filled before changePage marks its items.
CCTalismanSoulUI::CCTalismanSoulUI(const TalismanData& talisman, int type) : m_talisman(talisman), m_page(type) {
    loadLayout("ui/talisman/CCTalismanSoulUI");
    storeViewType(ViewType::pageScr);
    for (int number = 1; number <= kCells; ++number) m_cells[number - 1] = &at(cellName("cell", number));
    initSpine();
    initList();
    onClick("btnActive", &CCTalismanSoulUI::onActiveBtnClicked);
    onClick("btnUpgrade", [this](Widget&, TouchType type) { onUpgradePressed(type); },
            {.bLongPress = true, .soundOnce = true});
    onClick("panMaster/imgIcon", [this] {
        if (cellsPerType() > 0) Game.talismanCom->openTalismanSoulMasterTipsUI(m_talisman, m_page);
    });
    onClick("panCost/btnTips", [] { common_util::openComContentUI({stringCfgCom.content("tal_soul_tips3")}); });
    // The amount held and the red dots both depend on the items owned.
    onNotify({cmd::ItemUpdate}, [this] {
        refreshOptPanel();
        updateSoulRed();
    });
    onNotify({cmd::TalismanSoulUpgrade}, &CCTalismanSoulUI::onSoulUpgrade);
    onNotify({cmd::TalismanSoulActive}, &CCTalismanSoulUI::onSoulActived);
    changePage();
    updateSoulRed();
}

// An id that is not owned leaves the page as it was.
void CCTalismanSoulUI::changeTalisman(int64_t talismanId) {
    const TalismanData* owned = Game.talismanDB->getTailsmanDataById(talismanId);
    if (!owned) return;
    m_talisman = *owned;
    // Tells changePage to place the wheel without a turn, since the former cell belongs to another
    // talisman.
    m_talChanged = true;
    // Keeps the page among the active types, but never below 1: page 3 with one active type
    // becomes 1, and so does a talisman with none.
    m_page = std::max(1, std::min(m_page, m_talisman.t_soul_level));
    resetWheel();
    changePage();
    updateSoulRed();
}

// ---- Building

void CCTalismanSoulUI::initSpine() {
    at("btnActive/panSpine").add(Spine::create("tal_soul_halo")).fixParentCenterPos();
    for (int number = 1; number <= kCells; ++number) {
        Node& cellPanel = *m_cells[number - 1];
        auto& effect = cellPanel.at("panSpine").add(Spine::create("tal_soul_upgrade"));
        effect.fixParentCenterPos();
        // The effect stays hidden until an upgrade or an activation plays it.
        effect.hide();
        m_cellSpines[number - 1] = effect;
        auto& figure = cellPanel.at("panInfo").add(Spine::create("talismansoul"));
        // initCells finds the figure by this name and gives it the animation of the cell's row.
        figure.setName("figure");
        figure.fixParentCenterPos();
    }
    at("panProgressSpine").add(Spine::create("tal_soul_progress")).fixParentCenterPos();
    for (int bar = 1; bar <= kCells; ++bar) {
        auto& effect = at("panBar").add(Spine::create("tal_soul_bar"));
        effect.setName(cellName("bar", bar));
        effect.setPosition(kBars[bar - 1].at);
        effect.setRotation(kBars[bar - 1].rotation);
    }
}

void CCTalismanSoulUI::initList() {
    auto& list = at<ListView>("listView");
    for (const TalismanSoulTypeRow& type : TalismanSoulTypeConfig) {
        Node& item = list.add(at("panItem").deepClone<Widget>());
        // The tag carries the type id, which updateTypeList and updateSoulRed read back.
        item.setTag(type.id);
        item.at<ImageView>("imgIcon").loadTexture(type.iconPath());
        item.at("panSpine").add(Spine::create("tal_soul_select")).fixParentCenterPos();
        onClick(item, [this, id = type.id] { onItemClicked(id); });
    }
}

void CCTalismanSoulUI::onItemClicked(int type) {
    if (type == m_page) return;
    // resetWheel stops a running turn together with the call that would have freed the page, so
    // taps are allowed again here.
    m_canClick = true;
    m_page = type;
    resetWheel();
    changePage();
}

void CCTalismanSoulUI::resetWheel() {
    for (const char* turning : {"panCells", "panBoard"}) {
        at(turning).stopAllActions();
        at(turning).setRotation(0);
    }
    uprightCells(0);
}

// With a duration the angle is a step, added in reverse to the cells' present rotation. Without
// one it is the wheel's final angle: at 120 the cells are set to -120.
void CCTalismanSoulUI::uprightCells(double wheel, std::optional<double> seconds, Easing easing) {
    // The cells ride the wheel but stand upright.
    for (Node* each : m_cells) {
        each->stopAllActions();
        if (seconds) {
            each->runAction(act::rotateBy(*seconds, -wheel, easing));
        } else {
            each->setRotation(-wheel);
        }
    }
}

const std::vector<SoulCellData>& CCTalismanSoulUI::cellsOfPage() const {
    // Static, so that the returned reference stays valid for a type without cells.
    static const std::vector<SoulCellData> kNone;
    const auto found = m_talisman.type_soul_list.find(m_page);
    return found == m_talisman.type_soul_list.end() ? kNone : found->second;
}

int CCTalismanSoulUI::cellsPerType() const {
    return TalismanDB::getTalismanTypeSoulNum(m_talisman);
}

// Numbers count from 1, and null stands for a cell not yet there. The pointer leads into
// m_talisman and must not be kept across its replacement.
const SoulCellData* CCTalismanSoulUI::cell(int number) const {
    const std::vector<SoulCellData>& cells = cellsOfPage();
    return number >= 1 && size_t(number) <= cells.size() ? &cells[size_t(number - 1)] : nullptr;
}

bool CCTalismanSoulUI::isCanActive() const {
    const TalismanSoulTypeRow* type = TalismanSoulTypeConfig.find(m_page);
    return type && m_talisman.star >= type->active_star && !isTypeActive();
}

void CCTalismanSoulUI::changePage() {
    updateTypeList();
    const int cells = cellsPerType();
    for (int bar = 1; bar <= kCells; ++bar) at(cellName("bar", bar)).setVisible(bar <= cells);
    // The former cell is kept for comparison before the new one is chosen.
    const std::optional<SoulCellData> previous = m_curOptSoul;
    m_curOptSoul = getCurOptSoul(cellsOfPage());
    if (cells == 0 || !m_curOptSoul) {
        at("panExp").hide();
        // Without a current cell nothing turns; the call goes straight on to fill the boards,
        // which then show their locks.
        runRotate(1, false, false);
        initCells();
        refresPanMaster();
        refreshOptPanel();
        return;
    }
    at("panExp").show();
    // The wheel turns only when another cell of the same type and the same talisman comes to the
    // front.
    const bool animate =
        !m_talChanged && previous && previous->type == m_curOptSoul->type && previous->pos != m_curOptSoul->pos;
    m_talChanged = false;
    refresExpProgress(&*m_curOptSoul, false, false);
    // Cell 1 already stands in front on an unturned wheel. After a full round the rotation is 360,
    // so the wheel is still moved.
    const bool apply = !(m_curOptSoul->pos == 1 && at("panCells").getRotation() <= 0);
    runRotate(m_curOptSoul->pos, animate, apply);
    initCells();
    refresPanMaster();
    refreshOptPanel();
}

void CCTalismanSoulUI::updateTypeList() {
    for (const Ref<Widget>& item : at<ListView>("listView").getItems()) {
        const TalismanSoulTypeRow* type = TalismanSoulTypeConfig.find(item->getTag());
        if (!type) continue;
        const bool shown = type->id == m_page;
        item->at<ImageView>("imgIcon").loadTexture(shown ? type->iconSelectPath() : type->iconPath());
        item->at("panSpine").setVisible(shown);
    }
}

// ---- The wheel

void CCTalismanSoulUI::runRotate(int target, bool animate, bool apply) {
    const int cells = cellsPerType();
    Node& wheel = at("panCells");
    double step = 0;
    if (cells == kCells) {
        const bool wholeTurns = std::fmod(wheel.getRotation(), 360) == 0;
        // A whole turn means that cell 1 is in front. Going from it to cell 3 passes over cell 2
        // and takes 240; a move to the following cell takes 120.
        step = target == 3 && wholeTurns ? 240 : 120;
    } else if (cells == 2) {
        // With two cells the way to cell 2 is 120 and the way back 240, which completes the round
        // at 360.
        step = target == 2 ? 120 : 240;
    }
    for (const char* turning : {"panCells", "panBoard"}) at(turning).stopAllActions();
    // The marks vanish before a turn, and finishRotate shows them again on the cell then in front.
    for (Node* each : m_cells) {
        each->at("imgSelected").hide();
        each->at("imgSlot").hide();
    }
    if (!apply || cells <= 1) return finishRotate(false);
    if (!animate) {
        // The wheel stands with the current cell in front, whatever it showed before.
        const double front = 120.0 * (target - 1);
        for (const char* turning : {"panCells", "panBoard"}) at(turning).setRotation(front);
        uprightCells(front);
        return finishRotate(false);
    }
    for (int number = 1; number <= kCells; ++number) {
        // The boards stay hidden during the turn, and refreshAttr shows again those that have a
        // cell.
        at(cellName("imgBoard", number)).hide();
        if (m_cellSpines[number - 1]) m_cellSpines[number - 1]->hide();
    }
    // Speed 2 shortens the turn from 0.8 to about 0.53 seconds.
    const double pace = m_speed == 2 ? 1.5 : 1;
    const double seconds = kTurnSeconds / pace;
    const Easing easing = ease::out(kTurnRate / m_speed);
    at("panBoard").runAction(act::rotateBy(seconds, step, easing));
    // Step, duration and easing must equal those of the wheel, or the cells would tilt on the way.
    uprightCells(step, seconds, easing);
    // Only the wheel's sequence calls finishRotate; stopping it therefore drops that call as well.
    wheel.runSeq({act::rotateBy(seconds, step, easing), act::call({this, [this] { finishRotate(true); }})});
}

void CCTalismanSoulUI::finishRotate(bool fade) {
    m_canClick = true;
    refreshOptPanel();
    // An inactive type gets no mark on its front cell.
    if (m_curOptSoul && isTypeActive()) {
        Node& front = *m_cells[frontSlot()];
        front.at("imgSelected").show();
        front.at("imgSlot").show();
    }
    const int frontCell = int(frontSlot()) + 1;
    for (int number = 1; number <= kCells; ++number) {
        // With cell 2 in front, cell 1 goes to board 3, cell 2 to board 1 and cell 3 to board 2.
        const int board = kBoards[frontCell - 1][number - 1];
        refreshAttr(board, number, cell(number));
        if (!fade) continue;
        Node& shown = at(cellName("imgBoard", board));
        // The fade starts from zero opacity; a board that refreshAttr has hidden stays hidden
        // through it.
        shown.setOpacity(0);
        shown.runAction(act::fadeIn(kBoardFade / m_speed));
    }
}

void CCTalismanSoulUI::refreshAttr(int board, int cellNumber, const SoulCellData* cellData) {
    Node& panel = at(cellName("imgBoard", board));
    auto& lock = at<Text>(cellName("labLock", board));
    if (!cellData) {
        panel.hide();
        lock.show();
        // The text goes by the cell, not by the board on which its lock appears.
        lock.setString(stringCfgCom.content(cellName("tal_soul_con", cellNumber)));
        lock.setOpacity(0);
        lock.runAction(act::fadeIn(kBoardFade / m_speed));
        return;
    }
    panel.show();
    lock.hide();
    const TalismanSoulRow* row = TalismanSoulConfig.find(cellData->id);
    const int attribute = row && !row->attrs.empty() ? row->attrs.front().subtype : 0;
    const double number = firstAttr(cellData->id);
    const int page = attrPage(TalismanDB::getSoulMasterId(m_talisman, m_page));
    panel.at<Text>("labLv").setString(stringCfgCom.contentfmt("tal_soul_lv", cellData->lv));
    panel.at<Text>("labNowAttr")
        .setString(formatText("%s:%s", attrName(attribute), number + std::floor(number * page / 10000)));
    // Only the front board previews the next level, and not for a cell at the top level.
    const bool next = board == 1 && cellData->lv < TalismanRules::MaxSoulLv;
    panel.at("imgArraw").setVisible(next);
    panel.at("labNextAttr").setVisible(next);
    if (next) {
        // The row of the next level has the id that follows this one.
        const double later = firstAttr(cellData->id + 1);
        // The later value takes its own master id, because the level total after the upgrade may
        // bring another share than today's.
        const int master = TalismanRules::getActivedSoulMasterId(m_talisman.pos, m_page,
                                                                levelAfter(TalismanRules::soulLevels(cellsOfPage())));
        panel.at<Text>("labNextAttr").setString(formatText("%s", later + std::floor(later * attrPage(master) / 10000)));
    }
    // Measured after the texts are set: 20 in all for the edges, plus the visible labels and 5
    // between them. Two labels of 40 and 90 give 155.
    double width = 20;
    int shown = 0;
    for (const char* label : {"labLv", "labNowAttr", "imgArraw", "labNextAttr"}) {
        if (!panel.at(label).isVisible()) continue;
        width += panel.at(label).getContentWidth();
        ++shown;
    }
    panel.setContentWidth(width + 5 * std::max(0, shown - 1));
}

void CCTalismanSoulUI::initCells() {
    for (int number = 1; number <= kCells; ++number) {
        Node& info = m_cells[number - 1]->at("panInfo");
        const SoulCellData* shown = cell(number);
        info.setVisible(shown != nullptr);
        if (!shown) continue;
        const TalismanSoulRow* row = TalismanSoulConfig.find(shown->id);
        // A cell without a row keeps the animation that its figure had.
        if (auto* figure = info.find<Spine>("figure"); figure && row) figure->changeAnimation(row->spine, true);
    }
}

void CCTalismanSoulUI::refresPanMaster() {
    Node& panel = at("panMaster");
    panel.setVisible(cellsPerType() > 0);
    if (!panel.isVisible()) return;
    const int master = TalismanDB::getSoulMasterId(m_talisman, m_page);
    // The id of the first master level for this position and type: position 2 and page 3 give
    // 1301. Its icon stands in until a level is reached.
    const int first = (m_talisman.pos - 1) * 1000 + m_page * 100 + 1;
    const TalismanSoulMasterRow* row = TalismanSoulMasterConfig.find(master ? master : first);
    if (row) panel.at<ImageView>("imgIcon").loadTexture(row->iconPath());
    // The last two digits of the id are the level, so 1304 shows as 4.
    panel.at<Text>("labName").setString(stringCfgCom.contentfmt("tal_master_lv", master ? master % 100 : 0));
}

// ---- Operations

void CCTalismanSoulUI::refreshOptPanel() {
    const int cells = cellsPerType();
    const int needStar = TalismanRules::soulUpgradeStar();
    // The type right after the active ones is shown too, so that it can be activated or its
    // condition read.
    const bool next = m_page == m_talisman.t_soul_level + 1;
    const bool shown = cells > 0 && m_talisman.star >= needStar && (isTypeActive() || next);
    at("panOpt").setVisible(shown);
    at("labEmpty").setVisible(!shown);
    if (!shown) {
        const TalismanSoulTypeRow* previous = TalismanSoulTypeConfig.find(m_page - 1);
        const TalismanSoulTypeRow* own = TalismanSoulTypeConfig.find(m_page);
        // The reasons are tried in order: no cells, too few stars, then the preceding type not yet
        // active.
        at<Text>("labEmpty")
            .setString(cells == 0 ? stringCfgCom.content("tal_soul_empty")
                       : m_talisman.star < needStar
                           ? stringCfgCom.contentfmt("tal_sou_upgrade", needStar)
                           : stringCfgCom.contentfmt("tal_soul_disable", previous ? previous->name : "",
                                                     own ? own->name : ""));
        return;
    }
    const TalismanSoulTypeRow& type = TalismanSoulTypeConfig.get(m_page);
    const bool offersActivation = isCanActive();
    auto& hint = at<Text>("txtTips");
    auto& upgrade = at<Button>("btnUpgrade");
    at("btnActive").setVisible(offersActivation);
    upgrade.setVisible(!offersActivation);
    if (offersActivation) {
        hint.setString(stringCfgCom.contentfmt("tal_soul_tips1", type.active_star, type.name));
        hint.setTextColor(kGreen);
    } else if (!isTypeActive()) {
        hint.setString(stringCfgCom.contentfmt("tal_soul_tips2", type.name, type.active_star));
        hint.setTextColor(kRed);
    } else {
        hint.setString("");
    }
    if (m_curOptSoul && m_curOptSoul->lv >= TalismanRules::MaxSoulLv) {
        upgrade.setTitleString(stringCfgCom.content("tal_soul_max_lv"));
        upgrade.changeEnabled(false);
    } else {
        upgrade.setTitleString(stringCfgCom.content("slg_building_upgrade2"));
        // At speed 2 the button stays enabled even while m_canClick is false; onUpgradeBtnClicked
        // still turns such presses away.
        upgrade.changeEnabled(m_speed == 2 || m_canClick);
    }
    refresCostPan(offersActivation);
}

void CCTalismanSoulUI::refresCostPan(bool offersActivation) {
    Node& panel = at("panCost");
    const AttrTriple* cost = m_curOptSoul ? costOf(*m_curOptSoul) : nullptr;
    // The cost belongs to upgrading, so it gives way when activation is offered or no cost is
    // known.
    panel.setVisible(cost && !offersActivation);
    if (!panel.isVisible()) return;
    decorator::initTinyIconAndTips(panel.at("imgIcon"), cost->withNum(0));
    // The number is what the level still lacks after the experience already gained, not the full
    // cost.
    panel.at<Text>("labNum").setString(lackOf(cost->num, m_curOptSoul->exp));
    const int64_t held = Game.getNum(*cost);
    auto& has = panel.at<Text>("labHas");
    has.setString(common_util::unitConvert(held));
    // The normal colour is taken from a neighbouring label, since this one may still be red from
    // an earlier refresh.
    has.setTextColor(held == 0 ? kRed : panel.at<Text>("lab1").getTextColor());
}

void CCTalismanSoulUI::updateSoulRed() {
    for (const Ref<Widget>& item : at<ListView>("listView").getItems())
        item->at("imgRed").setVisible(TalismanDB::checkSoulPageRed(m_talisman, item->getTag()));
}

// `done` runs before the return when there is no cell or no animation, otherwise once the bar has
// reached its target. Callers must be ready for both.
void CCTalismanSoulUI::refresExpProgress(const SoulCellData* cellData, bool animate, bool full, Task done) {
    Node& mask = at("panMask");
    if (!cellData) {
        mask.hide();
        return done();
    }
    mask.show();
    const AttrTriple* cost = costOf(*cellData);
    const double needed = cost ? double(cost->num) : 0;
    // An experience of 30 out of 120 gives 0.25. Negative experience counts as 0, a surplus stops
    // at 1, and a cell without a cost shows an empty bar.
    const double ratio = full         ? 1
                         : needed > 0 ? std::min(double(std::max<int64_t>(cellData->exp, 0)) / needed, 1.0)
                                      : 0;
    const double height = at("panProgress").getContentHeight();
    // A fill still running is dropped along with its `done`, so two fills never move the bar
    // together.
    mask.stopAllActions();
    if (!animate) {
        shownRatio_ = ratio;
        mask.setContentHeight(ratio * height);
        return done();
    }
    mask.runAction(act::repeatForever(act::sequence(
        {act::delay(kBarTick), act::call({this, [this, ratio, height, done] {
                                              // The fill starts from the share now shown and stops
                                              // exactly at the target; a target below the shown
                                              // share is taken in the first tick.
                                              shownRatio_ = std::min(shownRatio_ + kBarStep * m_speed, ratio);
                                              if (ratio < shownRatio_) shownRatio_ = ratio;
                                              at("panMask").setContentHeight(shownRatio_ * height);
                                              if (shownRatio_ < ratio) return;
                                              // The repetition has to be stopped here, or `done`
                                              // would run again on the next tick.
                                              at("panMask").stopAllActions();
                                              done();
                                          }})})));
}

// ---- Activation

void CCTalismanSoulUI::onActiveBtnClicked() {
    // Nothing changes on the page yet; the result arrives through the TalismanSoulActive
    // notification.
    Game.talismanCom->reqActiveSoul(m_talisman.id);
}

void CCTalismanSoulUI::onSoulActived() {
    Node& place = at("panActiveSpine");
    auto& burst = place.add(Spine::create("tal_soul_active", {.isLoop = false}));
    burst.fixParentCenterPos();
    burst.playAnimationOnce(EffMgrConfig.get("tal_soul_active").anim_name, true,
                            {this, [this] {
                                 // After the burst the cells' effects are hidden and given another
                                 // animation, and the banner follows.
                                 for (const Weak<Spine>& effect : m_cellSpines) {
                                     if (!effect) continue;
                                     effect->hide();
                                     effect->changeAnimation("animation3");
                                 }
                                 auto& banner =
                                     at("panActiveSpine").add(Spine::create("tal_soul_tips", {.isLoop = false}));
                                 banner.fixParentCenterPos();
                                 banner.playAnimationOnce(EffMgrConfig.get("tal_soul_tips").anim_name, true);
                             }});
    for (int number = 1; number <= std::min(cellsPerType(), kCells); ++number) {
        if (!m_cellSpines[number - 1]) continue;
        m_cellSpines[number - 1]->show();
        m_cellSpines[number - 1]->playAnimationOnce("animation2");
    }
    doSthDelay([] { common_util::playSoundByConfig("talisman_success"); }, kSuccessSoundDelay);
    // The former state is copied before the replacement, because the tips show the difference
    // between the two.
    const TalismanData before = m_talisman;
    if (const TalismanData* owned = Game.talismanDB->getTailsmanDataById(m_talisman.id)) m_talisman = *owned;
    checkShowAttrTips(before);
    changePage();
    updateSoulRed();
}

// ---- Upgrading

void CCTalismanSoulUI::onUpgradePressed(TouchType type) {
    if (Game.uiManager->isOpen<ComAwardContent>()) return;
    // A `began` touch selects speed 2, which sends at once; other touches select speed 1 and let
    // the icons fly first.
    m_speed = type == TouchType::began ? 2 : 1;
    onUpgradeBtnClicked();
}

void CCTalismanSoulUI::onUpgradeBtnClicked() {
    if (!m_canClick || !m_curOptSoul) return;
    const int needStar = TalismanRules::soulUpgradeStar();
    if (m_talisman.star < needStar) return Game.tipMsg(stringCfgCom.contentfmt("tal_sou_upgrade", needStar));
    const AttrTriple* cost = costOf(*m_curOptSoul);
    if (!cost) return;
    // Holding any amount is enough to go on, even less than the level lacks. With none, the ways
    // to gain it open and the page stays free.
    if (Game.getNum(*cost) <= 0) {
        Game.toolCom->openGainWayUI(*cost);
        return;
    }
    // The page stays closed to taps until a refusal, an experience gain or the end of the wheel's
    // turn.
    m_canClick = false;
    if (m_speed == 2) return sendUpgrade();
    at<Button>("btnUpgrade").changeEnabled(false);
    flyCostIcons();
}

void CCTalismanSoulUI::flyCostIcons() {
    Node& icon = at("panCost/imgIcon");
    // Both ends of the flight are converted into this node's space, because the copies are added
    // to it and not to the panels.
    const Vec2 start =
        convertToNodeSpace(icon.convertToWorldSpace({icon.getContentWidth() / 2, icon.getContentHeight() / 2}));
    Node& bar = at("panExp");
    const Vec2 target =
        convertToNodeSpace(bar.convertToWorldSpace({bar.getContentWidth() / 2, bar.getContentHeight()})) + Vec2{0, 50};
    // Taken now, so that the effect plays on the cell that was in front when the icons started.
    const size_t front = frontSlot();
    for (int copy = 1; copy <= kCostIcons; ++copy) {
        Node& flying = add(icon.deepClone(), 100);
        flying.setPosition(start);
        flying.setScale(0.5);
        flying.setOpacity(0);
        const Vec2 rise = start + kIconOffsets[copy - 1] + Vec2{0, 50};
        // The first copy to arrive starts the cell's effect and the last sends the request, so one
        // tap sends one upgrade.
        Task arrived = copy == 1            ? Task{this,
                                        [this, front] {
                                            if (const Weak<Spine>& effect = m_cellSpines[front]) {
                                                effect->show();
                                                effect->playAnimationOnce("animation1");
                                            }
                                        }}
                       : copy == kCostIcons ? Task{this, [this] { sendUpgrade(); }}
                                            : Task{};
        // Starts are 0.04 seconds apart and a flight takes 0.52, so the last copy arrives after
        // about 0.72 seconds.
        flying.runSeq({act::delay(0.04 * copy),
                       act::spawn({act::moveTo(0.25, rise), act::fadeIn(0.25), act::scaleTo(0.25, 1)}),
                       act::delay(0.02), act::moveTo(0.25, target), act::call(arrived), act::removeSelf()});
    }
}

void CCTalismanSoulUI::sendUpgrade() {
    if (!m_curOptSoul) return;
    // A refusal brings no outcome to wait for: the page takes taps again at once.
    Game.talismanCom->reqUpgradeSoul(m_talisman.id, m_page, m_curOptSoul->pos,
                                     {this, [this](int code) {
                                          // On success the TalismanSoulUpgrade notification
                                          // carries on, so nothing is done here.
                                          if (code == 0) return;
                                          m_canClick = true;
                                          for (const Weak<Spine>& effect : m_cellSpines) {
                                              if (effect) effect->hide();
                                          }
                                          refreshOptPanel();
                                      }});
}

void CCTalismanSoulUI::onSoulUpgrade() {
    const TalismanData before = m_talisman;
    const std::optional<SoulCellData> oldCell = m_curOptSoul;
    if (const TalismanData* owned = Game.talismanDB->getTailsmanDataById(m_talisman.id)) m_talisman = *owned;
    const std::optional<SoulCellData> newCell = getCurOptSoul(cellsOfPage());
    // The same cell id with more experience means that no level was gained: the bar moves and the
    // page is free at once.
    if (oldCell && newCell && oldCell->id == newCell->id && newCell->exp > oldCell->exp) {
        m_curOptSoul = newCell;
        refresExpProgress(&*newCell, true, false);
        common_util::playSoundByConfig("all_att_levelup");
        m_canClick = true;
        refreshOptPanel();
        return;
    }
    common_util::playSoundByConfig("talisman_success");
    const int oldPos = oldCell ? oldCell->pos : 1;
    // A gained level first fills the bar of the old cell to the end. The remaining steps hang on
    // one another, and the former state travels with them by value, as the member already holds
    // the new one.
    refresExpProgress(oldCell ? &*oldCell : nullptr, true, true,
                      {this, [this, before, oldPos] {
                           if (const Weak<Spine>& effect = m_cellSpines[slotOf(oldPos)]) {
                               effect->show();
                               effect->playAnimationOnce("animation3");
                           }
                           checkShowAttrTips(before);
                           auto& success = at("panUpgrade").add(Spine::create("tal_soul_succ", {.isLoop = false}));
                           success.fixParentCenterPos();
                           // The success animation plays at three times its speed.
                           success.setTimeScale(3);
                           success.playAnimationOnce(
                               "animation", true,
                               {this, [this, before, oldPos] {
                                    doSthDelay(
                                        [this, before, oldPos] {
                                            if (const Weak<Spine>& effect = m_cellSpines[slotOf(oldPos)])
                                                effect->hide();
                                            checkActiveSoulMaster(before);
                                            // m_curOptSoul still holds the old cell here, which
                                            // lets changePage see the change of position and turn
                                            // the wheel.
                                            changePage();
                                            updateSoulRed();
                                        },
                                        kAfterRise);
                                }});
                       }});
}

void CCTalismanSoulUI::checkActiveSoulMaster(const TalismanData& before) {
    // The popup opens only when the upgrade has changed the master id of this page.
    if (TalismanDB::getSoulMasterId(before, m_page) != TalismanDB::getSoulMasterId(m_talisman, m_page))
        Game.talismanCom->openTalismanSoulMasterUpgradeUI(m_talisman, m_page);
}

void CCTalismanSoulUI::checkShowAttrTips(const TalismanData& before) {
    const std::map<int, double> was = soulSums(before);
    int shown = 0;
    for (const auto& [attribute, sum] : soulSums(m_talisman)) {
        const auto old = was.find(attribute);
        // Both sums are rounded down first, as whole numbers are shown: 10.6 to 11.2 gives a tip
        // of 1, 10.2 to 10.8 none. An attribute new to the talisman counts from 0.
        const double growth = std::floor(sum) - std::floor(old == was.end() ? 0 : old->second);
        if (growth <= 0) continue;
        const std::string text = formatText("%s+%s", attrName(attribute), growth);
        // The first tip rises without delay and later ones 0.3 seconds apart; attributes without
        // growth leave no gap.
        doSthDelay(
            [this, text] {
                Node& tip = at("panContent").add(at("panAttrTips").deepClone());
                tip.at<Text>("labAddTips").setString(text);
                ActionEx::moveUpAndFadeOut(tip, kRisingTip);
            },
            kTipInterval * shown++);
    }
}
